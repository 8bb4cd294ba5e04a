/*
 * Follows each lookup that reached a service with a fixed rest, taken through an injectable pause
 * that defaults to a timer sleep.
 */
#include "services/lookup_pacing.h"

#include <qcoro/qcorotimer.h>

LookupPacing::LookupPacing(Pause pause)
    : m_pause(pause ? std::move(pause) : sleepOnTimer)
{
}

QCoro::Task<> LookupPacing::after(bool lookupReachedService) const
{
    if (!lookupReachedService)
        co_return;
    co_await m_pause(Rest);
}

QCoro::Task<> LookupPacing::sleepOnTimer(std::chrono::milliseconds duration)
{
    co_await QCoro::sleepFor(duration);
}
