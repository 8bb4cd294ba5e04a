/*
 * Turns the status of each service answer into rate-limiter cooldowns and a banner text held by
 * one shared monitor. report is the entry point, and both it and clearWarning go through
 * setRateLimitWarning, so every change of the text passes one equality check before the signal
 * goes out.
 */
#include "services/api_monitor.h"

#include "services/rate_limiter.h"

namespace {

// The warning sign, the emoji variation selector and a space.
const QString WarningSign = QStringLiteral(u"\u26A0\uFE0F ");

} // namespace

APIMonitor::APIMonitor(RateLimiter& rateLimiter, QObject* parent)
    : QObject(parent)
    , m_rateLimiter(rateLimiter)
{
}

APIMonitor& APIMonitor::shared()
{
    // Built on the first call and kept for the rest of the run, holding a reference to the shared
    // rate limiter.
    static APIMonitor monitor(RateLimiter::shared());
    return monitor;
}

QString APIMonitor::rateLimitText(ServiceHost service)
{
    return WarningSign + serviceName(service) + QStringLiteral(" API Rate Limit Reached! Data may be missing.");
}

QString APIMonitor::blockingText(ServiceHost service)
{
    return WarningSign + serviceName(service) + QStringLiteral(" appears to be blocking requests. Data may be missing.");
}

void APIMonitor::report(int httpStatus, ServiceHost service)
{
    if (httpStatus == 429) {
        m_rateLimiter.triggerCooldown(service);
        setRateLimitWarning(rateLimitText(service));
    } else if (httpStatus == 403) {
        m_rateLimiter.triggerCooldown(service);
        setRateLimitWarning(blockingText(service));
    }
}

void APIMonitor::clearWarning()
{
    setRateLimitWarning(std::nullopt);
}

void APIMonitor::setRateLimitWarning(const std::optional<QString>& warning)
{
    // Comparing the optionals means that clearing when nothing is shown, or setting the same text
    // again, emits nothing.
    if (warning == m_rateLimitWarning)
        return;
    m_rateLimitWarning = warning;
    emit rateLimitWarningChanged();
}
