/*
 * Reads and writes the Fun Mode switch in the application's QSettings, where it defaults to on.
 */
#include "store/fun_mode_setting.h"

#include <QSettings>

bool isFunModeEnabled()
{
    return QSettings().value(QLatin1String(FunModeSettingKey), true).toBool();
}

void setFunModeEnabled(bool enabled)
{
    QSettings().setValue(QLatin1String(FunModeSettingKey), enabled);
}
