#pragma once

class QEvent;
class QWidget;

// A field that holds what the user typed until it is committed (by Return, or by
// leaving it). Whatever would drop that text asks for the commit first: a quit, before
// its last save; a view that shows another record or closes.
class PendingEdit
{
public:
    virtual ~PendingEdit() = default;

    // Stores what was typed since the last commit; nothing when nothing was typed.
    virtual void commitPendingEdit() = 0;
};

// A field that writes into the library keeps no history of its own: its undo and redo
// keys (see undoKeys and redoKeys) are the window's Undo and Redo. As one is pressed,
// what was typed is committed first, a step of its own that the window's Undo then takes
// back; the key goes on to the window's shortcuts, and never to the field's own undo, also
// where the window's command is off. Returns whether `event` was such a key, which the
// field then leaves alone.
bool leaveHistoryKeysToWindow(QEvent& event, PendingEdit& edit);

// Commits the pending edits of `root` and of every widget inside it, the dialogs it
// parents included.
void commitPendingEdits(QWidget& root);

// Commits the pending edits of every window of the application.
void commitEveryPendingEdit();
