/*
 * Keeps one recovery message in the settings under two keys, synced at once so a quit before the
 * window shows keeps it. The reader takes the message out as it reads it.
 */
#include "app/pending_recovery_message.h"

#include <QSettings>

void queuePendingRecoveryMessage(QSettings& settings, const RecoveryMessage& message)
{
    settings.setValue(PendingRecoveryMessageKey, message.text);
    settings.setValue(PendingRecoveryTitleKey, message.title);
    settings.sync();
}

std::optional<RecoveryMessage> consumePendingRecoveryMessage(QSettings& settings)
{
    // The message key alone decides; a title stored without one is left in place.
    if (!settings.contains(PendingRecoveryMessageKey))
        return std::nullopt;
    RecoveryMessage message{settings.value(PendingRecoveryTitleKey, LibraryResetTitle).toString(),
                            settings.value(PendingRecoveryMessageKey).toString()};
    settings.remove(PendingRecoveryMessageKey);
    settings.remove(PendingRecoveryTitleKey);
    settings.sync();
    return message;
}
