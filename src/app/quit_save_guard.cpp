#include "app/quit_save_guard.h"

#include "store/model_context.h"
#include "widgets/pending_edit.h"

#include <QMessageBox>
#include <QPushButton>

QuitSaveGuard::QuitSaveGuard(QWidget& window, ModelContext& context)
    : WindowEventWatcher(window, QEvent::Close)
    , m_context(context)
{
}

bool QuitSaveGuard::windowEvent(QEvent* close)
{
    // A second request to close while the user decides waits for the answer.
    if (m_asking) {
        close->ignore();
        return true;
    }
    // Also when the window's own close button quits: what is typed is saved with the rest.
    commitPendingEdits(m_window);
    saveOrLetTheUserGiveUp();
    return false;
}

void QuitSaveGuard::saveOrLetTheUserGiveUp()
{
    m_asking = true;
    QString reason;
    while (!m_context.save(&reason)) {
        const Answer answer = ask(reason);
        if (answer == Answer::TryAgain)
            continue;
        if (answer == Answer::QuitWithoutSaving)
            m_context.discardUnsavedChanges();
        // No answer: the event loop is ending and can show no dialog; the changes stay
        // for the save at exit to try once more.
        break;
    }
    m_asking = false;
}

QuitSaveGuard::Answer QuitSaveGuard::ask(const QString& reason)
{
    QMessageBox box(QMessageBox::Warning, tr("Brindlemoor"), tr("Brindlemoor can't save your changes."),
                    QMessageBox::NoButton, &m_window);
    box.setObjectName(QStringLiteral("unsavedChangesAtQuitAlert"));
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(
        tr("The reason: %1. If you quit without saving, the changes since the last save are lost.").arg(reason));
    QPushButton* tryAgain = box.addButton(tr("Try Again"), QMessageBox::AcceptRole);
    QPushButton* giveUp = box.addButton(tr("Quit Without Saving"), QMessageBox::DestructiveRole);
    box.setDefaultButton(tryAgain);
    // Escape or closing the dialog never throws edits away.
    box.setEscapeButton(tryAgain);
    box.exec();
    if (box.clickedButton() == tryAgain)
        return Answer::TryAgain;
    return box.clickedButton() == giveUp ? Answer::QuitWithoutSaving : Answer::None;
}
