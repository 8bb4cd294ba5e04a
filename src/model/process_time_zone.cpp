/*
 * An existing TZ is left alone; otherwise TZ names the system zone file and tzset applies it.
 */
#include "model/process_time_zone.h"

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

void pinLocalTimeZone()
{
    if (!qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
        tzset();
    }
}
