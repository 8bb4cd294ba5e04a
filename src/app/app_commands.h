#pragma once

#include <functional>

class ModelContext;
class QMainWindow;

// The application's menu commands in a window's menu bar: File > "Add Game..." (Ctrl+N),
// which posts "TriggerAddGame" (there is no command that opens another library window);
// Edit > "Undo" and "Redo" (Ctrl+Z, Ctrl+Shift+Z) of the library's changes, named after
// the step they take back or do again; and "About Brindlemoor", which runs
// `openAboutWindow`.
void installAppCommands(QMainWindow& window, ModelContext& context, const std::function<void()>& openAboutWindow);
