#pragma once

#include <QKeySequence>
#include <QList>

#include <functional>

class ModelContext;
class QMainWindow;

// The keys of a standard command as the platform's theme binds them, or `fallback` where
// it binds none: a theme may leave even Quit without a key.
using KeyBindings = QList<QKeySequence> (*)(QKeySequence::StandardKey key);
QList<QKeySequence> standardKeys(QKeySequence::StandardKey key, const QKeySequence& fallback,
                                 KeyBindings bindings = &QKeySequence::keyBindings);

// The application's menu commands in a window's menu bar: File > "Add Game..." (Ctrl+N),
// which posts "TriggerAddGame" (there is no command that opens another library window),
// and "Quit" (the platform's key, else Ctrl+Q), which works from every window and runs
// `quit`; Edit > "Undo" and "Redo" (Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y) of the library's
// changes, named after the step they take back or do again, whose keys work from a sheet
// that types into the library too; and "About Brindlemoor", which runs `openAboutWindow`.
void installAppCommands(QMainWindow& window, ModelContext& context, const std::function<void()>& openAboutWindow,
                        const std::function<void()>& quit);
