#pragma once

#include "extras/about_view.h"
#include "services/tracked_credential_store.h"
#include "store/app_paths.h"
#include "widgets/message_box_room.h"
#include "widgets/timed_steps.h"
#include "widgets/window_room.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class CredentialStore;
class MainWindow;
class ModelContext;
class QuitImportGuard;
class QSettings;
class ShowAudio;

// The application: opens the library before any window exists (recovering from a
// store it can't read), moves old credentials into the keyring, then offers the main
// window, which alone receives the library, and the single About window.
class BrindlemoorApp : public QObject
{
    Q_OBJECT

public:
    // `typingClock` times the pause that ends a burst of typing in the window's text editors.
    BrindlemoorApp(AppPaths paths, QSettings& settings, CredentialStore& credentials,
                   Clock& typingClock = Clock::system());
    ~BrindlemoorApp() override;

    // Opens the library, then moves the credentials. Returns the message to end the
    // program with when the library can't be opened.
    std::optional<QString> start();
    // Ends the program's start with `message` on stderr and in a message box.
    static void reportFatalError(const QString& message);

    ModelContext* modelContext() const { return m_context.get(); }

    MainWindow* showMainWindow();
    // Ends the session (the Quit command): what the fields of any window hold typed is
    // stored, the windows close (the main window saving first, or asking the user when it
    // can't), then the application quits.
    void quit();
    // Ends the session for a signal (a logout, `kill`, Ctrl+C in its terminal) as the Quit
    // command does. How far a stopped import got is told at the next start: no one may be
    // there to read it now.
    void quitBySignal();
    // Opens the About window, or brings it to the front when it is open.
    AboutView* openAboutWindow();

private:
    // Keeps every sheet and window within its screen, each message box as wide as its
    // title and texts need.
    WindowShowWatcher m_windowFitter{[](QWidget& window) {
        const QSize room = clientRoom(window).size();
        giveMessageBoxRoom(window, room.width());
        fitWindowInto(window, room);
    }};
    AppPaths m_paths;
    QSettings& m_settings;
    Clock& m_typingClock;
    // Every part of the application reaches the credentials through this, so the quit
    // knows the saves still under way.
    TrackedCredentialStore m_credentials;
    std::unique_ptr<ModelContext> m_context;
    // The game show's music and sound effects, made once the window's first frame is
    // shown. Before the window, so the views that use them go first.
    std::unique_ptr<ShowAudio> m_showAudio;
    std::unique_ptr<MainWindow> m_mainWindow;
    QPointer<QuitImportGuard> m_quitImportGuard;
    QPointer<AboutView> m_aboutWindow;
};
