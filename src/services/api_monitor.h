#pragma once

#include "services/service_endpoints.h"

#include <QObject>
#include <QString>

#include <optional>

class RateLimiter;

// Watches the HTTP status of every service answer. A 429 (too many requests) or 403
// (forbidden) cools the service down in the rate limiter and publishes a one-line
// warning that the main window shows in a banner until the user closes it; every
// other status changes nothing, and a later success does not clear the warning.
// One instance is shared by the whole application. Main thread only.
class APIMonitor : public QObject
{
    Q_OBJECT

public:
    explicit APIMonitor(RateLimiter& rateLimiter, QObject* parent = nullptr);

    // The instance the application's facades report to and the banner observes.
    static APIMonitor& shared();

    static QString rateLimitText(ServiceHost service);
    static QString blockingText(ServiceHost service);

    // Absent means no banner.
    std::optional<QString> rateLimitWarning() const { return m_rateLimitWarning; }

    // Called with every answer's status right after it arrives, before the status or
    // the body is looked at.
    void report(int httpStatus, ServiceHost service);
    void clearWarning();

signals:
    // Only when the warning really changes; an equal text set again is silent.
    void rateLimitWarningChanged();

private:
    void setRateLimitWarning(const std::optional<QString>& warning);

    RateLimiter& m_rateLimiter;
    std::optional<QString> m_rateLimitWarning;
};
