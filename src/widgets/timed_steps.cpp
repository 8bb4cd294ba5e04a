/*
 * Runs delayed steps through a Clock. Each step is tied to a context QObject that TimedSteps owns,
 * so destroying or replacing that object drops the steps still waiting. SystemClock reads time
 * from QElapsedTimer and delays with precise single-shot timers.
 */
#include "widgets/timed_steps.h"

#include <QElapsedTimer>
#include <QTimer>

#include <cmath>

namespace {

class SystemClock final : public Clock
{
public:
    SystemClock() { m_elapsed.start(); }

    double now() const override { return m_elapsed.nsecsElapsed() / 1e9; }

    void schedule(double seconds, QObject* context, std::function<void()> action) override
    {
        // A negative delay runs as 0 ms, and 0.0004 s rounds to 0 ms.
        const int ms = int(std::lround(std::max(seconds, 0.0) * 1000));
        QTimer::singleShot(ms, Qt::PreciseTimer, context, std::move(action));
    }

private:
    QElapsedTimer m_elapsed;
};

} // namespace

Clock& Clock::system()
{
    static SystemClock clock;
    return clock;
}

TimedSteps::TimedSteps(Clock& clock)
    : m_clock(clock)
    , m_context(std::make_unique<QObject>())
{
}

TimedSteps::~TimedSteps() = default;

void TimedSteps::after(double seconds, std::function<void()> step)
{
    ++m_pending;
    QObject* context = m_context.get();
    // The pending count drops only when a step actually runs.
    m_clock.schedule(seconds, context, [this, step = std::move(step)] {
        --m_pending;
        step();
    });
}

void TimedSteps::cancel()
{
    // Destroying the old context makes Qt discard the timers bound to it.
    m_context = std::make_unique<QObject>();
    m_pending = 0;
}
