#include "app/app_commands.h"

#include "app/app_events.h"
#include "store/model_context.h"
#include "widgets/history_keys.h"
#include "widgets/window_room.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

namespace {

// An undo or redo entry that names its step ("Undo Move Game") and is enabled only when
// there is one.
void bindUndoEntry(QMenu* menu, QAction* action, QUndoStack* stack, const QString& verb, bool undo)
{
    const auto refresh = [action, stack, verb, undo] {
        const QString step = undo ? stack->undoText() : stack->redoText();
        action->setText(step.isEmpty() ? verb : QStringLiteral("%1 %2").arg(verb, step));
        action->setEnabled(undo ? stack->canUndo() : stack->canRedo());
    };
    QObject::connect(stack, &QUndoStack::indexChanged, action, refresh);
    QObject::connect(stack, &QUndoStack::cleanChanged, action, refresh);
    // A step that grows over several turns (a burst of typing) takes its name after it is
    // on the stack.
    QObject::connect(menu, &QMenu::aboutToShow, action, refresh);
    refresh();
}

// A window over `window` (a sheet) whose fields leave their keys to its Undo and Redo: its
// parent chain leads to `window`.
bool takesHistoryKeysOver(const QWidget& shown, const QWidget& window)
{
    if (!takesHistoryKeys(shown))
        return false;
    for (const QWidget* parent = shown.parentWidget(); parent; parent = parent->parentWidget()) {
        if (parent == &window)
            return true;
    }
    return false;
}

} // namespace

QList<QKeySequence> standardKeys(QKeySequence::StandardKey key, const QKeySequence& fallback, KeyBindings bindings)
{
    QList<QKeySequence> keys = bindings(key);
    if (keys.isEmpty())
        keys = {fallback};
    return keys;
}

void installAppCommands(QMainWindow& window, ModelContext& context, const std::function<void()>& openAboutWindow,
                        const std::function<void()>& quit)
{
    QMenu* file = window.menuBar()->addMenu(QApplication::translate("AppCommands", "&File"));
    QAction* addGame = file->addAction(QApplication::translate("AppCommands", "Add Game..."));
    addGame->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    QObject::connect(addGame, &QAction::triggered, &window, [] { AppEvents::instance().postTriggerAddGame(); });
    file->addSeparator();
    QAction* quitAction = file->addAction(QApplication::translate("AppCommands", "Quit"));
    quitAction->setShortcuts(standardKeys(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
    quitAction->setMenuRole(QAction::QuitRole);
    QObject::connect(quitAction, &QAction::triggered, &window, quit);

    // The one history of the library's changes, the typing in its fields included: those
    // fields leave the undo keys to these.
    QMenu* edit = window.menuBar()->addMenu(QApplication::translate("AppCommands", "&Edit"));
    QAction* undo = edit->addAction(QApplication::translate("AppCommands", "Undo"));
    undo->setShortcuts(undoKeys());
    bindUndoEntry(edit, undo, context.undoStack(), QApplication::translate("AppCommands", "Undo"), true);
    QObject::connect(undo, &QAction::triggered, &context, [&context] { context.undo(); });
    QAction* redo = edit->addAction(QApplication::translate("AppCommands", "Redo"));
    redo->setShortcuts(redoKeys());
    bindUndoEntry(edit, redo, context.undoStack(), QApplication::translate("AppCommands", "Redo"), false);
    QObject::connect(redo, &QAction::triggered, &context, [&context] { context.redo(); });

    // A sheet blocks the main window and its menu bar, and the About window stands apart
    // from them: each window takes the Quit keys itself, and a sheet whose fields type
    // into the library the Undo and Redo keys, which those fields leave to them (see
    // setTakesHistoryKeys).
    new WindowShowWatcher(
        [&window, quitAction, undo, redo](QWidget& shown) {
            shown.addAction(quitAction);
            if (takesHistoryKeysOver(shown, window))
                shown.addActions({undo, redo});
        },
        &window);

    QMenu* help = window.menuBar()->addMenu(QApplication::translate("AppCommands", "&Help"));
    QAction* about = help->addAction(QApplication::translate("AppCommands", "About Brindlemoor"));
    about->setMenuRole(QAction::AboutRole);
    QObject::connect(about, &QAction::triggered, &window, openAboutWindow);
}
