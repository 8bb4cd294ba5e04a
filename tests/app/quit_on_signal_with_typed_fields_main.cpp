// Leaves values typed and uncommitted in the inspector's fields and a column's new name
// in "Rename Column", then sends itself the signal given, which ends the session as a
// logout or `kill` does; then ends the way the application does once its window is gone.
// Usage: app_quit_on_signal_with_typed_fields <signal number> <folder for the library and settings>
// Exits 0 once the quit has run its course.
#include "app/main_window.h"
#include "child_application.h"
#include "signalled_application.h"
#include "typed_fields.h"

#include <QApplication>

#include <csignal>

namespace {

int typeAndGetTheSignal(QApplication& app, int signalNumber, const QString& folder)
{
    SignalledApplication brindlemoor(folder);
    MainWindow* window = brindlemoor.start();
    if (!window)
        return 3;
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
