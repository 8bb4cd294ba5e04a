#include "app/app_commands.h"

#include "app/app_events.h"
#include "store/model_context.h"
#include "widgets/history_keys.h"
#include "widgets/pending_edit.h"
#include "widgets/window_room.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

// The step that the typing held in the window's field would put on the library's history
// (see LibraryField::typingStep): the field with the keyboard, or the one that lent it to
// the menu bar or a menu.
std::optional<QString> heldTypingStep(const QWidget& window)
{
    const LibraryField* field = typingField(window);
    return field ? field->typingStep() : std::nullopt;
}

// The Edit menu's Undo and Redo name the step each takes ("Undo Move Game") and are off
// where there is none. While the menu shows, typing that the window's field holds and
// that would store is the user's latest act, as it is to the keys (see
// leaveHistoryKeysToWindow): Undo names its step, and choosing it takes the typing back
// (ModelContext::undo writes it first, a step that the undo then takes), and Redo is off,
// as no redo goes past it. Typing that would store nothing leaves the history's steps to
// name, and choosing one gives the field its stored value again (the same write stores
// nothing). Out of the menu a field holding typing takes the keys first, and the entries
// follow the history alone.
void bindHistoryEntries(QMenu& menu, QAction& undo, QAction& redo, ModelContext& context, const QWidget& window)
{
    const auto shows = std::make_shared<bool>(false);
    const auto refresh = [&undo, &redo, &window, stack = context.undoStack(), shows] {
        const std::optional<QString> typing = *shows ? heldTypingStep(window) : std::nullopt;
        const QString undoStep = typing ? *typing : stack->undoText();
        const QString redoStep = typing ? QString() : stack->redoText();
        const QString undoVerb = QApplication::translate("AppCommands", "Undo");
        const QString redoVerb = QApplication::translate("AppCommands", "Redo");
        undo.setText(undoStep.isEmpty() ? undoVerb : QStringLiteral("%1 %2").arg(undoVerb, undoStep));
        redo.setText(redoStep.isEmpty() ? redoVerb : QStringLiteral("%1 %2").arg(redoVerb, redoStep));
        undo.setEnabled(typing || stack->canUndo());
        redo.setEnabled(!typing && stack->canRedo());
    };
    QObject::connect(context.undoStack(), &QUndoStack::indexChanged, &menu, refresh);
    QObject::connect(context.undoStack(), &QUndoStack::cleanChanged, &menu, refresh);
    // A step takes its name once it is on the stack, by the end of the turn that made it
    // (a burst of typing, written as the menu takes the keyboard from its field).
    QObject::connect(&context, &ModelContext::changesCommitted, &menu, refresh);
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [shows, refresh] {
        *shows = true;
        refresh();
    });
    // After the entry chosen, if any, has run: the menu hides before it runs the entry,
    // which an entry turned off by then would not.
    QObject::connect(&menu, &QMenu::aboutToHide, &menu, [&menu, shows, refresh] {
        *shows = false;
        QTimer::singleShot(0, &menu, refresh);
    });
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
    QAction* undo = edit->addAction(QString());
    undo->setShortcuts(undoKeys());
    QObject::connect(undo, &QAction::triggered, &context, [&context] { context.undo(); });
    QAction* redo = edit->addAction(QString());
    redo->setShortcuts(redoKeys());
    // No redo goes past typing that would store, also from the menu bar's keys.
    QObject::connect(redo, &QAction::triggered, &context, [&context, &window] {
        if (!heldTypingStep(window))
            context.redo();
    });
    bindHistoryEntries(*edit, *undo, *redo, context, window);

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
