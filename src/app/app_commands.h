#pragma once

#include <functional>

class QMainWindow;
class QUndoStack;

// The application's menu commands in a window's menu bar: File > "Add Game..." (Ctrl+N),
// which posts "TriggerAddGame" (there is no command that opens another library window),
// and "About Brindlemoor", which runs `openAboutWindow`.
void installAppCommands(QMainWindow& window, const std::function<void()>& openAboutWindow);

// The Edit menu after File: "Undo" and "Redo" of the window's undo stack, named after
// the step they take back or redo ("Undo Move Games").
void installEditCommands(QMainWindow& window, QUndoStack& undoStack);
