#include "app/app_commands.h"

#include "app/app_events.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QUndoStack>

void installAppCommands(QMainWindow& window, const std::function<void()>& openAboutWindow)
{
    QMenu* file = window.menuBar()->addMenu(QApplication::translate("AppCommands", "&File"));
    QAction* addGame = file->addAction(QApplication::translate("AppCommands", "Add Game..."));
    addGame->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    QObject::connect(addGame, &QAction::triggered, &window, [] { AppEvents::instance().postTriggerAddGame(); });
    file->addSeparator();
    QAction* quit = file->addAction(QApplication::translate("AppCommands", "Quit"));
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);
    QObject::connect(quit, &QAction::triggered, qApp, &QApplication::closeAllWindows);

    QMenu* help = window.menuBar()->addMenu(QApplication::translate("AppCommands", "&Help"));
    QAction* about = help->addAction(QApplication::translate("AppCommands", "About Brindlemoor"));
    about->setMenuRole(QAction::AboutRole);
    QObject::connect(about, &QAction::triggered, &window, openAboutWindow);
}

void installEditCommands(QMainWindow& window, QUndoStack& undoStack)
{
    auto* edit = new QMenu(QApplication::translate("AppCommands", "&Edit"), window.menuBar());
    QAction* undo = undoStack.createUndoAction(edit, QApplication::translate("AppCommands", "Undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = undoStack.createRedoAction(edit, QApplication::translate("AppCommands", "Redo"));
    redo->setShortcut(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);
    const QList<QAction*> menus = window.menuBar()->actions();
    QAction* afterFile = menus.size() > 1 ? menus.at(1) : nullptr;
    window.menuBar()->insertMenu(afterFile, edit);
}
