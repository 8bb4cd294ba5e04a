/*
 * Builds an environment around the given credential store, pointing the rate limiter, monitor and
 * cache at their shared instances.
 */
#include "services/service_environment.h"

#include "services/api_cache.h"
#include "services/api_monitor.h"
#include "services/rate_limiter.h"

ServiceEnvironment::ServiceEnvironment(CredentialStore& credentials)
    : credentials(&credentials)
    , rateLimiter(&RateLimiter::shared())
    , monitor(&APIMonitor::shared())
    , cache(&APICache::shared())
{
}
