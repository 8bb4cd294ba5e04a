#pragma once

#include "app/process_end.h"
#include "mainwindow/content_view_state.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>

#include <cstdlib>

// The entry of a program that a test runs in a child process to act as the application
// does: an application of the same names, its own settings in the test location, no
// history sheet over the window. `run` gets the application and the program's two
// arguments, and the process ends as the application's does once it returns.
[[noreturn]] inline void runChildApplication(int argc, char** argv,
                                             int (*run)(QApplication& app, const QString& first, const QString& second))
{
    if (argc != 3)
        endProcess(2);
    int exitCode = EXIT_FAILURE;
    {
        QApplication app(argc, argv);
        QStandardPaths::setTestModeEnabled(true);
        QApplication::setOrganizationName(QStringLiteral("Brindlemoor"));
        QApplication::setApplicationName(QStringLiteral("Brindlemoor"));
        QSettings().setValue(ContentViewState::ShowHistoryOnStartupKey, false);
        exitCode = run(app, QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
        leaveNameLookupsRunning(app);
    }
    endProcess(exitCode);
}
