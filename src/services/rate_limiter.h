#pragma once

#include "services/service_endpoints.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <map>

// Keeps requests to each service a minimum time apart and holds a service back for 30
// seconds after it refused requests (the request monitor starts that cool-down). One
// instance is shared by every facade of the process, so the spacing holds across
// sheets and tasks. Main thread only; a caller that sleeps gives the limiter up, so
// other callers are served meanwhile.
class RateLimiter
{
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using Sleep = std::function<QCoro::Task<>(std::chrono::nanoseconds)>;

    static constexpr std::chrono::seconds DefaultCooldown{30};

    // Tests hand in a clock of their own and a sleep that only advances it.
    RateLimiter(Now now = Clock::now, Sleep sleep = sleepOnTimer);

    // The instance every facade of the application uses.
    static RateLimiter& shared();

    // The minimum spacing between two requests to the service.
    static std::chrono::nanoseconds minInterval(ServiceHost host);

    // Returns when a request to the service may be sent, and records that it is sent.
    QCoro::Task<> waitIfNeeded(ServiceHost host);

    // Holds the service back for 30 seconds from now, replacing any earlier cool-down.
    void triggerCooldown(ServiceHost host);

private:
    static QCoro::Task<> sleepOnTimer(std::chrono::nanoseconds duration);

    Now m_now;
    Sleep m_sleep;
    std::map<ServiceHost, Clock::time_point> m_lastRequestTime;
    std::map<ServiceHost, Clock::time_point> m_cooldownUntil;
};
