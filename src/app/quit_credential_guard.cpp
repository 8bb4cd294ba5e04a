#include "app/quit_credential_guard.h"

#include "services/tracked_credential_store.h"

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
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(m_timeLimit);
    // A save that ends may hand over to the next value typed for its account, which
    // starts as the loop comes round: only no save under way at all ends the wait.
    while (!m_credentials.accountsBeingSaved().isEmpty() && deadline.isActive())
        loop.exec();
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
