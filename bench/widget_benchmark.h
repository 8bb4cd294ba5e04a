#pragma once

#include "model/process_time_zone.h"
#include "timing_reporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QtGlobal>

#include <functional>

// Comes before the QApplication of a benchmark that draws widgets: the tests' pinned
// time zone, and the offscreen platform unless another one is asked for.
inline void prepareWidgetBenchmark()
{
    pinLocalTimeZone();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The main of a benchmark program that draws widgets and sums its figures up: `setUp`
// runs once the application exists, `summary` prints the figures after the benchmarks,
// and `tearDown` lets go of what they used while the application still exists.
inline int runWidgetBenchmarks(int argc, char** argv, const std::function<void()>& setUp,
                               const std::function<void(const TimingReporter&)>& summary,
                               const std::function<void()>& tearDown)
{
    prepareWidgetBenchmark();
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
