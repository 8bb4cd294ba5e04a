#include "services/rate_limiter.h"

#include <QTimer>

#include <qcoro/qcorotimer.h>

using namespace std::chrono_literals;

RateLimiter::RateLimiter(Now now, Sleep sleep)
    : m_now(std::move(now))
    , m_sleep(std::move(sleep))
{
}

RateLimiter& RateLimiter::shared()
{
    static RateLimiter limiter;
    return limiter;
}

std::chrono::nanoseconds RateLimiter::minInterval(ServiceHost host)
{
    switch (host) {
    case ServiceHost::IGDB:
    case ServiceHost::Twitch:
        return 300ms;
    case ServiceHost::RAWG:
        return 250ms;
    case ServiceHost::Metacritic:
        return 1500ms;
    case ServiceHost::HowLongToBeat:
        return 1200ms;
    case ServiceHost::Steam:
        return 200ms;
    }
    return 200ms;
}

QCoro::Task<> RateLimiter::waitIfNeeded(ServiceHost host)
{
    const Clock::time_point now = m_now();
    if (const auto cooldown = m_cooldownUntil.find(host); cooldown != m_cooldownUntil.end() && cooldown->second > now)
        co_await m_sleep(cooldown->second - now);

    // The time stamp is written only after both sleeps, so callers that wait at the same
    // moment all measure against the same last request and are let through together.
    if (const auto last = m_lastRequestTime.find(host); last != m_lastRequestTime.end()) {
        const auto elapsed = m_now() - last->second;
        const auto interval = minInterval(host);
        if (elapsed < interval)
            co_await m_sleep(interval - elapsed);
    }
    m_lastRequestTime[host] = m_now();
}

void RateLimiter::triggerCooldown(ServiceHost host)
{
    m_cooldownUntil[host] = m_now() + DefaultCooldown;
}

QCoro::Task<> RateLimiter::sleepOnTimer(std::chrono::nanoseconds duration)
{
    // A coarse timer may fire a little early, which would shorten the spacing.
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(std::chrono::ceil<std::chrono::milliseconds>(duration));
    co_await timer;
}
