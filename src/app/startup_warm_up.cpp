/*
 * A thread started at construction initializes fontconfig. It opens the D-Bus session bus only if
 * `applicationReady` came before `finish`, which joins it.
 */
#include "app/startup_warm_up.h"

#include <QDBusConnection>

#include <fontconfig/fontconfig.h>

StartupWarmUp::StartupWarmUp()
    : m_thread([applicationReady = m_applicationReady.get_future()]() mutable {
        FcInit();
        if (applicationReady.get())
            QDBusConnection::sessionBus();
    })
{
}

StartupWarmUp::~StartupWarmUp()
{
    finish();
}

void StartupWarmUp::applicationReady()
{
    if (m_readySaid)
        return;
    m_readySaid = true;
    m_applicationReady.set_value(true);
}

void StartupWarmUp::finish()
{
    // This unblocks the thread's wait on the future; otherwise the join never returns.
    if (!m_readySaid) {
        m_readySaid = true;
        m_applicationReady.set_value(false);
    }
    if (m_thread.joinable())
        m_thread.join();
}
