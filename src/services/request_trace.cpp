/*
 * Counts what happened to the requests of one lookup or search and turns the counts into at most
 * one problem for the user. Each record method updates its own counters and then repeats the
 * record on the outer trace, if there is one, so every level of a chain counts the same events.
 * problem reads the counts in a fixed precedence, and lookupProblemText gives the translated
 * message for each problem.
 */
#include "services/request_trace.h"

#include <QCoreApplication>

namespace {

bool needsCredentials(ServiceHost service)
{
    // Only requests to these services count as keyed, so a Metacritic or Steam request alone never
    // rules out the missing-key problem.
    return service == ServiceHost::RAWG || service == ServiceHost::IGDB || service == ServiceHost::Twitch;
}

} // namespace

QString lookupProblemText(LookupProblem problem)
{
    switch (problem) {
    case LookupProblem::NoKey:
        return QCoreApplication::translate("LookupProblem", "No API key is set. Enter an IGDB client ID and secret or a "
                                                            "RAWG key under API Keys in the toolbar.");
    case LookupProblem::Unreachable:
        return QCoreApplication::translate("LookupProblem",
                                           "The game services could not be reached. Check your network connection.");
    case LookupProblem::KeyRejected:
        return QCoreApplication::translate("LookupProblem", "A game service rejected its API key. Check your keys "
                                                            "under API Keys in the toolbar.");
    case LookupProblem::RateLimited:
        return QCoreApplication::translate("LookupProblem", "A game service is limiting requests. Wait a minute, "
                                                            "then try again.");
    }
    return {};
}

RequestTrace::RequestTrace(std::shared_ptr<RequestTrace> outer)
    : m_outer(std::move(outer))
{
}

void RequestTrace::recordAnswer(ServiceHost service, int httpStatus)
{
    // Any answer counts, whatever its status: a 429 from IGDB adds one answer, one keyed request
    // and one rate limit.
    ++m_answers;
    if (needsCredentials(service))
        ++m_keyedRequests;
    // A 429 is counted only as a rate limit; the rejection branch does not also count it.
    if (httpStatus == 429)
        ++m_rateLimits;
    // The token service answers bad credentials with 400 or 403.
    else if (httpStatus == 401 || httpStatus == 403 || (service == ServiceHost::Twitch && httpStatus == 400))
        ++m_rejections;
    if (m_outer)
        m_outer->recordAnswer(service, httpStatus);
}

void RequestTrace::recordNoAnswer(ServiceHost service)
{
    ++m_noAnswers;
    if (needsCredentials(service))
        ++m_keyedRequests;
    if (m_outer)
        m_outer->recordNoAnswer(service);
}

void RequestTrace::recordMissingKey(ServiceHost service)
{
    // A missing key means no request was sent, so the keyed-request count stays unchanged.
    ++m_missingKeys;
    if (m_outer)
        m_outer->recordMissingKey(service);
}

std::optional<LookupProblem> RequestTrace::problem() const
{
    // Precedence: a single 429 outranks any number of rejections, missing keys or unanswered
    // requests.
    if (m_rateLimits > 0)
        return LookupProblem::RateLimited;
    if (m_rejections > 0)
        return LookupProblem::KeyRejected;
    // Reported only when no keyed request went out at all: a missing RAWG key while IGDB's request
    // was sent reports no key problem.
    if (m_missingKeys > 0 && m_keyedRequests == 0)
        return LookupProblem::NoKey;
    // Reported only when nothing answered: two unanswered requests and one answer give nothing.
    if (m_noAnswers > 0 && m_answers == 0)
        return LookupProblem::Unreachable;
    return std::nullopt;
}
