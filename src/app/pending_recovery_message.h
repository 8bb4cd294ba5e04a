#pragma once

#include <QString>

#include <optional>

class QSettings;

// The message for the user after the library had to be reset. It waits in the settings
// from the recovery until the first main window is shown, so it survives a quit in between.
inline const QString PendingRecoveryMessageKey = QStringLiteral("pendingDataRecoveryMessage");

void queuePendingRecoveryMessage(QSettings& settings, const QString& message);
// The queued message, removed as it is taken, so only one window ever shows it.
std::optional<QString> consumePendingRecoveryMessage(QSettings& settings);
