#pragma once

#include <QKeySequence>
#include <QList>

class QKeyEvent;

// The keys of the window's Undo and Redo: Ctrl+Z for Undo, Ctrl+Shift+Z and Ctrl+Y for
// Redo, each first (the first is the one a menu shows), then the platform's own for the
// command. The fields that write into the library leave all of them to the window.
QList<QKeySequence> undoKeys();
QList<QKeySequence> redoKeys();

// Whether the key is one of the window's Undo or Redo keys.
bool isHistoryKey(const QKeyEvent& key);
