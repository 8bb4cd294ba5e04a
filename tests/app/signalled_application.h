#pragma once

#include "app/brindlemoor_app.h"
#include "app/main_window.h"
#include "app/quit_signals.h"
#include "support/memory_credential_store.h"

#include <QSettings>

// The application of a child program as its entry runs it, on a folder of its own: the
// signals that end a session caught and announced once the start is done.
class SignalledApplication
{
public:
    explicit SignalledApplication(const QString& folder)
        : m_settings(folder + QStringLiteral("/Brindlemoor.conf"), QSettings::IniFormat)
        , m_brindlemoor(AppPaths(folder + QStringLiteral("/share")), m_settings, m_credentials)
    {
        QObject::connect(&m_quitSignals, &QuitSignals::quitRequested, &m_brindlemoor, &BrindlemoorApp::quitBySignal);
    }

    // The shown main window, or null when the library could not be opened.
    MainWindow* start()
    {
        if (m_brindlemoor.start())
            return nullptr;
        m_quitSignals.startAnnouncing();
        return m_brindlemoor.showMainWindow();
    }

private:
    QuitSignals m_quitSignals;
    QSettings m_settings;
    MemoryCredentialStore m_credentials;
    BrindlemoorApp m_brindlemoor;
};
