#include "app/brindlemoor_app.h"
#include "app/large_pages.h"
#include "app/process_end.h"
#include "app/quit_signals.h"
#include "app/signalled_start.h"
#include "app/startup_warm_up.h"
#include "model/process_time_zone.h"
#include "services/keychain_credential_store.h"
#include "store/app_paths.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>

#include <cstdlib>

namespace {

// Everything of ours lives in here and is gone, the library saved and closed, when it
// returns.
int run(QApplication& app)
{
    QApplication::setOrganizationName(QStringLiteral("Brindlemoor"));
    QApplication::setApplicationName(QStringLiteral("Brindlemoor"));
    QApplication::setApplicationVersion(QStringLiteral(BRINDLEMOOR_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/AppIcon.svg")));
    // Names the installed desktop entry, whose icon and name docks and task bars show.
    QApplication::setDesktopFileName(QStringLiteral("com.brindlemoor.Brindlemoor"));
    // A logout, `kill` or Ctrl+C ends the session like the Quit command, never midway.
    QuitSignals quitSignals;

    QSettings settings;
    KeychainCredentialStore credentials;
    BrindlemoorApp brindlemoor(AppPaths::standard(), settings, credentials);
    const std::optional<QString> fatalMessage = startQuittingOnSignals(brindlemoor, quitSignals);
    if (fatalMessage) {
        BrindlemoorApp::reportFatalError(*fatalMessage);
        return EXIT_FAILURE;
    }
    brindlemoor.showMainWindow();
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    growHeapInLargePagesForTheStart();
    pinLocalTimeZone();
    // Not before: neither of the two above may meet another thread.
    StartupWarmUp warmUp;
    int exitCode = EXIT_FAILURE;
    {
        QApplication app(argc, argv);
        warmUp.applicationReady();
        exitCode = run(app);
        warmUp.finish();
        // A cover download or a lookup cut short by the quit may still wait for a name.
        leaveNameLookupsRunning(app);
    }
    endProcess(exitCode);
}
