#pragma once

#include <QString>

#include <optional>

class QSettings;

// The message for the user after the library had to be reset, after a stray log was set
// aside, or after a quit by a signal stopped an import run. It waits in the settings
// until the first main window is shown, so it survives a quit in between.
inline const QString PendingRecoveryMessageKey = QStringLiteral("pendingDataRecoveryMessage");
// The alert's title for the message; a message queued without one tells of a reset.
inline const QString PendingRecoveryTitleKey = QStringLiteral("pendingDataRecoveryTitle");
inline const QString LibraryResetTitle = QStringLiteral("Game Library Reset");

struct RecoveryMessage
{
    QString title;
    QString text;
};

void queuePendingRecoveryMessage(QSettings& settings, const RecoveryMessage& message);
// The queued message, removed as it is taken, so only one window ever shows it.
std::optional<RecoveryMessage> consumePendingRecoveryMessage(QSettings& settings);
