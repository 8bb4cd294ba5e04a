#pragma once

#include "model/process_time_zone.h"
#include "timing_reporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <functional>

// The main of a benchmark program that shows widgets: offscreen unless a platform is
// named, in the application's time zone. `setUp` runs once the application exists,
// `summary` prints the figures after the benchmarks, and `tearDown` lets go of what
// they used while the application still exists.
inline int runWidgetBenchmarks(int argc, char** argv, const std::function<void()>& setUp,
                               const std::function<void(const TimingReporter&)>& summary,
                               const std::function<void()>& tearDown)
{
    pinLocalTimeZone();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setUp();

    benchmark::Initialize(&argc, argv);
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    summary(reporter);
    benchmark::Shutdown();
    tearDown();
    return 0;
}
