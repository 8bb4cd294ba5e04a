#pragma once

// The main of a program that runs the application in a test process of its own until it
// quits: the application named as ours, in the tests' paths, without the daily history
// sheet; `run` gets the program's two arguments. The process then ends as the
// application's does. Exits 2 without two arguments.
#include "app/process_end.h"
#include "mainwindow/content_view_state.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>

#include <cstdlib>

template <class Run>
[[noreturn]] void runQuittingApplication(int argc, char** argv, Run run)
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
    }
    endProcess(exitCode);
}
