#include "app/pending_recovery_message.h"

#include <QSettings>

void queuePendingRecoveryMessage(QSettings& settings, const QString& message)
{
    settings.setValue(PendingRecoveryMessageKey, message);
    settings.sync();
}

std::optional<QString> consumePendingRecoveryMessage(QSettings& settings)
{
    if (!settings.contains(PendingRecoveryMessageKey))
        return std::nullopt;
    const QString message = settings.value(PendingRecoveryMessageKey).toString();
    settings.remove(PendingRecoveryMessageKey);
    settings.sync();
    return message;
}
