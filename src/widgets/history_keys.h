#pragma once

#include <QKeySequence>
#include <QList>

class QKeyEvent;
class QMenu;
class QPoint;
class QWidget;

// The keys of the window's Undo and Redo: Ctrl+Z for Undo, Ctrl+Shift+Z and Ctrl+Y for
// Redo, each first (the first is the one a menu shows), then the platform's own for the
// command. The fields that write into the library leave all of them to the window.
const QList<QKeySequence>& undoKeys();
const QList<QKeySequence>& redoKeys();

enum class HistoryKey { None, Undo, Redo };
// Which of the window's history keys the key is, if any.
HistoryKey historyKey(const QKeyEvent& key);

// A window of its own (a sheet) whose fields leave their keys to the window's Undo and
// Redo says so, also before those fields open (a list's may open as they are clicked):
// the Undo and Redo then take their keys in it too.
void setTakesHistoryKeys(QWidget& window);
bool takesHistoryKeys(const QWidget& window);

// Pops up a field's standard context menu (QLineEdit's or QTextEdit's, which it then
// owns) without the field's own Undo and Redo: a field that leaves its keys to the window
// has no history of its own to offer, and its own undo would take back typing that the
// window holds as a step. The Edit menu's are the ones.
void popUpWithoutOwnHistory(QMenu* menu, const QPoint& globalPosition);
