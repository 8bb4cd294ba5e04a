#pragma once

#include "services/service_endpoints.h"

#include <chrono>
#include <memory>

class APICache;
class APIMonitor;
class CredentialStore;
class RateLimiter;
class RequestTrace;

// The limits of every service request: one with no data for `idle` fails, and so does
// one that has not finished after `total`.
struct RequestTimeouts
{
    std::chrono::milliseconds idle{4000};
    std::chrono::milliseconds total{8000};
};

// Everything a service call needs besides its own arguments. The application builds it
// from its credential store and leaves the rest at the real hosts and the shared
// instances; tests hand in a fake server's address and instances of their own. The
// pointed-to objects must outlive every call made with the environment.
struct ServiceEnvironment
{
    explicit ServiceEnvironment(CredentialStore& credentials);

    CredentialStore* credentials;
    ServiceEndpoints endpoints;
    RequestTimeouts timeouts;
    RateLimiter* rateLimiter;
    APIMonitor* monitor;
    APICache* cache;
    // Where the requests made with this environment record what they met; none by
    // default. Shared, so a lookup that outlives its caller still has it.
    std::shared_ptr<RequestTrace> trace;
};
