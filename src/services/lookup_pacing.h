#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

// The rest a run of lookups (an import's titles, a bulk refresh's games) takes after a
// lookup, which keeps the run gentle with the services. Only a lookup that reached a
// service is followed by one: a lookup that reached none (no key, no network, answers
// from the cache) has nothing to spare them, so a run without keys or offline goes
// through at once.
class LookupPacing
{
public:
    // How a rest is taken; tests hand in one that does not wait. Without one, a rest
    // sleeps on a timer.
    using Pause = std::function<QCoro::Task<>(std::chrono::milliseconds)>;
    static constexpr std::chrono::milliseconds Rest{500};

    explicit LookupPacing(Pause pause = {});

    // Rests after a lookup when a server answered one of its requests.
    QCoro::Task<> after(bool lookupReachedService) const;

private:
    static QCoro::Task<> sleepOnTimer(std::chrono::milliseconds duration);

    Pause m_pause;
};
