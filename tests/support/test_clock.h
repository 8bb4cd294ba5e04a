#pragma once

#include "widgets/timed_steps.h"

#include <QPointer>

#include <algorithm>
#include <functional>
#include <vector>

// A clock that moves only when a test advances it: the steps due meanwhile run in the
// order of their times (ties in the order they were scheduled), each seeing `now()` at its
// own time, and a step scheduled by a step runs too when it falls within the advance.
class TestClock final : public Clock
{
public:
    double now() const override { return m_now; }

    void schedule(double seconds, QObject* context, std::function<void()> action) override
    {
        m_steps.push_back({m_now + std::max(seconds, 0.0), m_next++, context, std::move(action)});
    }

    void advance(double seconds) { advanceTo(m_now + seconds); }

    void advanceTo(double time)
    {
        for (;;) {
            auto due = std::min_element(m_steps.begin(), m_steps.end(), [](const Step& a, const Step& b) {
                return a.time != b.time ? a.time < b.time : a.order < b.order;
            });
            if (due == m_steps.end() || due->time > time + 1e-9)
                break;
            Step step = std::move(*due);
            m_steps.erase(due);
            m_now = std::max(m_now, step.time);
            if (step.context)
                step.action();
        }
        m_now = std::max(m_now, time);
    }

    // Steps whose owner still exists.
    int waiting() const
    {
        return int(std::count_if(m_steps.begin(), m_steps.end(), [](const Step& s) { return !s.context.isNull(); }));
    }

private:
    struct Step
    {
        double time;
        quint64 order;
        QPointer<QObject> context;
        std::function<void()> action;
    };
    double m_now = 0;
    quint64 m_next = 0;
    std::vector<Step> m_steps;
};
