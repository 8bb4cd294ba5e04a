#pragma once

#include "app/window_event_watcher.h"

#include <QMap>
#include <QStringList>

#include <chrono>

class TrackedCredentialStore;

// No credential typed just before a quit is lost to it without a word. The sheet that
// takes them hands each one to the keyring as it closes, which a quit does first; the
// keyring answers a moment later, and a process that ended meanwhile never stored it.
// So before the main window closes (closing it is quitting) the saves under way are
// waited for, at most `timeLimit`; one that failed or did not end in time is named in a
// dialog before the quit goes on.
class QuitCredentialGuard : public WindowEventWatcher
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DefaultTimeLimit{5000};

    QuitCredentialGuard(QWidget& window, TrackedCredentialStore& credentials,
                        std::chrono::milliseconds timeLimit = DefaultTimeLimit);

protected:
    bool windowEvent(QEvent* close) override;

private:
    // The accounts whose last save failed, with why.
    QMap<QString, QString> waitForSaves();
    void tell(const QMap<QString, QString>& failed, const QStringList& unfinished);

    TrackedCredentialStore& m_credentials;
    std::chrono::milliseconds m_timeLimit;
    bool m_waiting = false;
};
