#include "app/quit_credential_guard.h"

#include "services/tracked_credential_store.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

QuitCredentialGuard::QuitCredentialGuard(QWidget& window, TrackedCredentialStore& credentials,
                                         std::chrono::milliseconds timeLimit)
    : WindowEventWatcher(window, QEvent::Close)
    , m_credentials(credentials)
    , m_timeLimit(timeLimit)
{
}

bool QuitCredentialGuard::windowEvent(QEvent* close)
{
    // A second request to close while the saves are waited for waits with them.
    if (m_waiting) {
        close->ignore();
        return true;
    }
    if (m_credentials.accountsBeingSaved().isEmpty())
        return false;
    m_waiting = true;
    const QMap<QString, QString> failed = waitForSaves();
    const QStringList unfinished = m_credentials.accountsBeingSaved();
    if (!failed.isEmpty() || !unfinished.isEmpty())
        tell(failed, unfinished);
    m_waiting = false;
    return false;
}

QMap<QString, QString> QuitCredentialGuard::waitForSaves()
{
    QMap<QString, QString> failed;
    QEventLoop loop;
    connect(&m_credentials, &TrackedCredentialStore::saveEnded, &loop,
            [&](const QString& account, const QString& failure) {
                if (failure.isEmpty())
                    failed.remove(account);
                else
                    failed.insert(account, failure);
                loop.quit();
            });
    // The deadline is the wait's own; the timer only wakes the loop for it.
    const QDeadlineTimer deadline(m_timeLimit);
    QTimer wake;
    wake.setSingleShot(true);
    connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A save that ends may hand over to the next value typed for its account, which
    // starts as the loop comes round: only no save under way at all ends the wait.
    while (!m_credentials.accountsBeingSaved().isEmpty() && !deadline.hasExpired()) {
        wake.start(std::chrono::ceil<std::chrono::milliseconds>(deadline.remainingTimeAsDuration()));
        // Once the application is told to exit, an event loop ends as soon as it starts;
        // the keyring's answers still come as events.
        if (loop.exec() < 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return failed;
}

void QuitCredentialGuard::tell(const QMap<QString, QString>& failed, const QStringList& unfinished)
{
    QStringList lines;
    for (auto it = failed.cbegin(); it != failed.cend(); ++it) {
        if (!unfinished.contains(it.key()))
            lines << tr("The %1 was not saved. %2").arg(CredentialStore::nameOf(it.key()), it.value());
    }
    for (const QString& account : unfinished)
        lines << tr("The %1 may not have been saved: the keyring did not answer in time.")
                     .arg(CredentialStore::nameOf(account));
    QMessageBox box(QMessageBox::Warning, tr("Brindlemoor"), tr("Brindlemoor couldn't save every API key you entered."),
                    QMessageBox::Ok, &m_window);
    box.setObjectName(QStringLiteral("unsavedCredentialsAtQuitAlert"));
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(lines.join(QLatin1Char('\n')) + tr("\n\nEnter the missing ones again in API Settings."));
    box.exec();
}
