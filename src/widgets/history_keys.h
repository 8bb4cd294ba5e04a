#pragma once

#include <QKeySequence>
#include <QList>

class QKeyEvent;
class QMenu;
class QPoint;

// The keys of the window's Undo and Redo: Ctrl+Z for Undo, Ctrl+Shift+Z and Ctrl+Y for
// Redo, each first (the first is the one a menu shows), then the platform's own for the
// command. The fields that write into the library leave all of them to the window.
QList<QKeySequence> undoKeys();
QList<QKeySequence> redoKeys();

// Whether the key is one of the window's Undo or Redo keys.
bool isHistoryKey(const QKeyEvent& key);

// Pops up a field's standard context menu (QLineEdit's or QTextEdit's, which it then
// owns) without the field's own Undo and Redo: a field that leaves its keys to the window
// has no history of its own to offer, and its own undo would take back typing that the
// window holds as a step. The Edit menu's are the ones.
void popUpWithoutOwnHistory(QMenu* menu, const QPoint& globalPosition);
