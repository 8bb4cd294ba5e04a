#pragma once

#include <QObject>

#include <functional>
#include <memory>

// Where timed effects get their time and their delayed calls: the system clock in the
// application, a test clock in tests, so a test sets the time instead of sleeping.
class Clock
{
public:
    virtual ~Clock() = default;

    // Seconds since a fixed moment of this clock.
    virtual double now() const = 0;
    // Calls `action` once, `seconds` from now, on this thread; never once `context` is gone.
    virtual void schedule(double seconds, QObject* context, std::function<void()> action) = 0;

    // A precise timer on the event loop of the calling thread.
    static Clock& system();
};

// Timed steps owned by their object: a view or manager keeps one as a member, so that
// destroying it, or `cancel`, drops every step still waiting and nothing fires into an
// object that is gone.
class TimedSteps
{
public:
    explicit TimedSteps(Clock& clock = Clock::system());
    ~TimedSteps();
    TimedSteps(const TimedSteps&) = delete;
    TimedSteps& operator=(const TimedSteps&) = delete;

    // Runs `step` `seconds` from now.
    void after(double seconds, std::function<void()> step);
    // Drops every step still waiting; later steps run as usual.
    void cancel();
    // How many steps are still waiting.
    int pending() const { return m_pending; }

    Clock& clock() const { return m_clock; }
    double now() const { return m_clock.now(); }

private:
    Clock& m_clock;
    std::unique_ptr<QObject> m_context;
    int m_pending = 0;
};
