#pragma once

#include "app/brindlemoor_app.h"
#include "app/main_window.h"
#include "app/quit_signals.h"
#include "app/signalled_start.h"
#include "support/memory_credential_store.h"

#include <QSettings>

// The application of a child program, started as its entry starts it, on a folder of its
// own: the signals that end a session run its quit.
class SignalledApplication
{
public:
    explicit SignalledApplication(const QString& folder)
        : m_settings(folder + QStringLiteral("/Brindlemoor.conf"), QSettings::IniFormat)
        , m_brindlemoor(AppPaths(folder + QStringLiteral("/share")), m_settings, m_credentials)
    {
    }

    // The shown main window, or null when the library could not be opened.
    MainWindow* start()
    {
        if (startQuittingOnSignals(m_brindlemoor, m_quitSignals))
            return nullptr;
        return m_brindlemoor.showMainWindow();
    }

private:
    QuitSignals m_quitSignals;
    QSettings m_settings;
    MemoryCredentialStore m_credentials;
    BrindlemoorApp m_brindlemoor;
};
