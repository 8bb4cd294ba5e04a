// Leaves values typed and uncommitted in the inspector's fields and a column's new name
// in "Rename Column", then sends itself the signal given, which ends the session as a
// logout or `kill` does; then ends the way the application does once its window is gone.
// Usage: app_quit_on_signal_with_typed_fields <signal number> <folder for the library and settings>
// Exits 0 once the quit has run its course.
#include "app/brindlemoor_app.h"
#include "app/main_window.h"
#include "app/quit_signals.h"
#include "child_application.h"
#include "support/memory_credential_store.h"
#include "typed_fields.h"

#include <QApplication>
#include <QSettings>

#include <csignal>

namespace {

int typeAndGetTheSignal(QApplication& app, int signalNumber, const QString& folder)
{
    QuitSignals quitSignals;
    QSettings settings(folder + QStringLiteral("/Brindlemoor.conf"), QSettings::IniFormat);
    MemoryCredentialStore credentials;
    BrindlemoorApp brindlemoor(AppPaths(folder + QStringLiteral("/share")), settings, credentials);
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &brindlemoor, &BrindlemoorApp::quitBySignal);
    if (brindlemoor.start())
        return 3;
    quitSignals.startAnnouncing();
    MainWindow* window = brindlemoor.showMainWindow();
    if (!TypedFields::typeWithoutCommitting(*window, true))
        return 4;
    ::raise(signalNumber);
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    runChildApplication(argc, argv, [](QApplication& app, const QString& signalNumber, const QString& folder) {
        return typeAndGetTheSignal(app, signalNumber.toInt(), folder);
    });
}
