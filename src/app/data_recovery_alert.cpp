#include "app/data_recovery_alert.h"

#include "app/pending_recovery_message.h"

#include <QMessageBox>
#include <QWidget>

DataRecoveryAlert::DataRecoveryAlert(QWidget& window, QSettings& settings)
    : WindowEventWatcher(window, QEvent::Show)
    , m_settings(settings)
{
}

bool DataRecoveryAlert::windowEvent(QEvent*)
{
    loadPendingMessage();
    return false;
}

void DataRecoveryAlert::loadPendingMessage()
{
    if (m_message)
        return;
    m_message = consumePendingRecoveryMessage(m_settings);
    // Opened once the window is up, so the alert sits on top of it.
    if (m_message)
        QMetaObject::invokeMethod(this, &DataRecoveryAlert::present, Qt::QueuedConnection);
}

void DataRecoveryAlert::present()
{
    if (!m_message || m_alert)
        return;
    const QString title = m_message->title;
    m_alert = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::Ok, &m_window);
    m_alert->setObjectName(QStringLiteral("dataRecoveryAlert"));
    m_alert->setTextFormat(Qt::PlainText);
    m_alert->setInformativeText(m_message->text);
    // The message names a folder the user may want to open: let them copy it.
    m_alert->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_alert->setEscapeButton(QMessageBox::Ok);
    m_alert->setWindowModality(Qt::WindowModal);
    m_alert->setAttribute(Qt::WA_DeleteOnClose);
    // Any way of closing it (OK, Escape, the window's close button) ends it.
    connect(m_alert, &QMessageBox::finished, this, &DataRecoveryAlert::dismiss);
    m_alert->open();
}

void DataRecoveryAlert::dismiss()
{
    m_message.reset();
}
