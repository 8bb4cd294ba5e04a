#pragma once

#include "extras/about_view.h"
#include "store/app_paths.h"
#include "widgets/window_room.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class CredentialStore;
class GameShowMusic;
class MainWindow;
class ModelContext;
class QSettings;
class WheelSounds;

// The application: opens the library before any window exists (recovering from a
// store it can't read), moves old credentials into the keyring, then offers the main
// window, which alone receives the library, and the single About window.
class BrindlemoorApp : public QObject
{
    Q_OBJECT

public:
    BrindlemoorApp(AppPaths paths, QSettings& settings, CredentialStore& credentials);
    ~BrindlemoorApp() override;

    // Opens the library, then moves the credentials. Returns the message to end the
    // program with when the library can't be opened.
    std::optional<QString> start();
    // Ends the program's start with `message` on stderr and in a message box.
    static void reportFatalError(const QString& message);

    ModelContext* modelContext() const { return m_context.get(); }

    MainWindow* showMainWindow();
    // Ends the session as the Quit command does: the windows close (the main window
    // saving first, or asking the user when it can't), then the application quits.
    void quit();
    // Opens the About window, or brings it to the front when it is open.
    AboutView* openAboutWindow();

    // The game show's music and sound effects: one of each for the whole run, made with
    // the main window, for the show's views.
    GameShowMusic* gameShowMusic() const { return m_gameShowMusic.get(); }
    WheelSounds* wheelSounds() const { return m_wheelSounds.get(); }

private:
    // Keeps every sheet and window within its screen.
    WindowShowWatcher m_windowFitter{[](QWidget& window) { fitWindowInto(window, clientRoom(window).size()); }};
    AppPaths m_paths;
    QSettings& m_settings;
    CredentialStore& m_credentials;
    std::unique_ptr<ModelContext> m_context;
    // Before the window, so the views that use them go first.
    std::unique_ptr<GameShowMusic> m_gameShowMusic;
    std::unique_ptr<WheelSounds> m_wheelSounds;
    std::unique_ptr<MainWindow> m_mainWindow;
    QPointer<AboutView> m_aboutWindow;
};
