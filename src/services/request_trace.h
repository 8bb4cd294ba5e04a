#pragma once

#include "services/service_endpoints.h"

#include <QString>

#include <memory>
#include <optional>

// Why lookups came back empty-handed, as far as what their requests met tells.
enum class LookupProblem {
    NoKey,       // no credential to ask a service that needs one
    Unreachable, // no service answered: no network, or no answer in time
    KeyRejected, // a service refused the credentials
    RateLimited, // a service asked for fewer requests
};

// One sentence for the user: what happened and what to do about it.
QString lookupProblemText(LookupProblem problem);

// What the requests of some lookups met, gathered while they run: the services that
// answered and with what, the requests no server answered, the credentials found
// missing. A lookup records into the trace its environment carries, and a trace
// passes everything on to the trace it was made inside, so a search can judge its own
// requests while a run judges all of its own. Main thread only.
class RequestTrace
{
public:
    explicit RequestTrace(std::shared_ptr<RequestTrace> outer = {});

    void recordAnswer(ServiceHost service, int httpStatus);
    void recordNoAnswer(ServiceHost service);
    void recordMissingKey(ServiceHost service);

    // A server answered at least one request.
    bool reachedService() const { return m_answers > 0; }
    // Nothing when the requests went through, or when nothing explains an empty
    // result; a refusal or rate limit explains it first, then keys missing where no
    // service that needs one was asked at all, then a network that answered nothing.
    std::optional<LookupProblem> problem() const;

private:
    std::shared_ptr<RequestTrace> m_outer;
    int m_answers = 0;
    int m_noAnswers = 0;
    int m_keyedRequests = 0; // to a service that needs credentials, answered or not
    int m_missingKeys = 0;
    int m_rejections = 0;
    int m_rateLimits = 0;
};
