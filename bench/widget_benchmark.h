#pragma once

#include "model/process_time_zone.h"

#include <QtGlobal>

// Comes before the QApplication of a benchmark that draws widgets: the tests' pinned
// time zone, and the offscreen platform unless another one is asked for.
inline void prepareWidgetBenchmark()
{
    pinLocalTimeZone();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
