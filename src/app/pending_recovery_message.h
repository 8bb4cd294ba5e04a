#pragma once

#include <QString>

#include <optional>

class QSettings;

// The message for the user after the library had to be reset, or a stray log was set
// aside. It waits in the settings from the recovery until the first main window is
// shown, so it survives a quit in between.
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
