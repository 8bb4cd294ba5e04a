// Runs the application on a folder of its own, as its entry does (the signals that end a
// session caught), and imports a table a game a turn, as on a slow machine; says
// "importing" once 20 games are in, and goes on until a signal ends the session.
// Usage: app_quit_during_import <folder for the library and settings> <table>
// Exits with the application's exit code once the quit has run its course.
#include "app/main_window.h"
#include "child_application.h"
#include "signalled_application.h"
#include "mainwindow/content_view_state.h"
#include "transfer/library_import.h"

#include <QApplication>
#include <QTextStream>

namespace {

int importUntilASignal(QApplication& app, const QString& folder, const QString& table)
{
    SignalledApplication brindlemoor(folder);
    MainWindow* window = brindlemoor.start();
    if (!window)
        return 3;
    ContentViewState& state = window->state();
    LibraryImport& import = window->libraryImport();
    import.setClock([&state] { return LibraryImport::Clock::time_point(state.importedCount() * LibraryImport::TurnBudget); });
    QObject::connect(&state, &ContentViewState::importedCountChanged, [](qint64 count) {
        if (count == 20)
            QTextStream(stdout) << "importing" << Qt::endl;
    });
    import.importBackupOrCSV(table);
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    runChildApplication(argc, argv, importUntilASignal);
}
