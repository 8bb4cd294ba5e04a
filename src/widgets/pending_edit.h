#pragma once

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

// Commits the pending edits of `root` and of every widget inside it, the dialogs it
// parents included.
void commitPendingEdits(QWidget& root);

// Commits the pending edits of every window of the application.
void commitEveryPendingEdit();
