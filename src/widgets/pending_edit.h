#pragma once

#include <QString>
#include <Qt>

#include <optional>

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

// A field that writes into the library and keeps no history of its own: the library's is
// the one history, and the field leaves its undo and redo keys to the window (see
// leaveHistoryKeysToWindow).
class LibraryField : public PendingEdit
{
public:
    // Whether the field holds typing that no commit has taken yet.
    virtual bool holdsTyping() const = 0;
    // Commits what the field holds typed, and tells whether the typing now stands on the
    // library's history as a step of its own, for the window's Undo to take back. Not when
    // nothing was typed, nor when the typing stores nothing (text that reads as no value,
    // the value already stored, text typed and deleted again): the field then shows what
    // is stored.
    virtual bool commitTyping() = 0;
    // The step that commitTyping would put on the library's history now, by its name
    // (empty for a step that has none): what the window's Undo takes back first while the
    // field holds that typing. Nothing where the commit would put no step there.
    virtual std::optional<QString> typingStep() const = 0;
    // The field lost the keyboard for good: it stores its typing and shows itself as a
    // field without the keyboard.
    virtual void leave() = 0;

    void commitPendingEdit() final { commitTyping(); }
};

// Called by `field` (a LibraryField) as it loses the keyboard for `reason`. A menu, the
// menu bar's keys (Escape from a menu, Alt alone, Alt and a menu's letter) and another
// window are only lent the keyboard: the field is still the one that holds the typing (see
// typingField) while menus open and close, until the keyboard comes back to it, or goes to
// any other widget of the application (a field, the board, a sheet's), which leaves the
// field then. Any other reason leaves it now. An undo key that the menu bar holds commits
// typing that would be a step first, as one that the field holds does (see
// leaveHistoryKeysToWindow), for the window's Undo to take back.
void loseKeyboard(QWidget& field, Qt::FocusReason reason);

// The field of `window` whose typing is the user's latest act: the one with the keyboard,
// or the one that lent it and has not had it back; none when neither writes into the
// library.
LibraryField* typingField(const QWidget& window);

// The undo and redo keys of a field that writes into the library (see undoKeys and
// redoKeys) are the window's Undo and Redo, and never the field's own undo, also where the
// window's command is off. Typing that the field holds is the user's latest act, so:
// - an undo key commits it first, a step of its own that the window's Undo then takes
//   back; typing that stores nothing the commit takes back itself, by showing what is
//   stored again, and the key leaves the library's history alone;
// - a redo key does nothing: no redo goes past the latest act, as a plain field has
//   nothing to redo after typing, and the typing stays as it is, uncommitted.
// Returns whether `event` was such a key, which the field then leaves alone.
bool leaveHistoryKeysToWindow(QEvent& event, LibraryField& field);

// Commits the pending edits of `root` and of every widget inside it, the dialogs it
// parents included.
void commitPendingEdits(QWidget& root);

// Commits the pending edits of every window of the application.
void commitEveryPendingEdit();
