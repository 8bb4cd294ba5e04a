#include "widgets/library_line_edit.h"

#include "widgets/history_keys.h"
#include "widgets/whole_characters.h"

#include <QContextMenuEvent>
#include <QMenu>

LibraryLineEdit::LibraryLineEdit(Store store, Step step, QWidget* parent)
    : QLineEdit(parent)
    , m_store(std::move(store))
    , m_step(std::move(step))
{
    editByWholeCharacters(*this);
}

bool LibraryLineEdit::holdsTyping() const
{
    return isModified();
}

bool LibraryLineEdit::commitTyping()
{
    // Only what was typed: a field may show its value rounded (hours to a tenth, a price
    // to cents), and storing that unchanged would change it.
    if (!isModified())
        return false;
    // What the field shows next is no typing of the user's, also where it is the text
    // typed.
    setModified(false);
    return m_store(text());
}

std::optional<QString> LibraryLineEdit::typingStep() const
{
    return isModified() ? m_step(text()) : std::nullopt;
}

void LibraryLineEdit::leave()
{
    commitTyping();
}

bool LibraryLineEdit::event(QEvent* event)
{
    // QLineEdit would take the undo and redo keys for its own history, which knows
    // nothing of the window's: it would take back typing that the window holds as a step.
    if (leaveHistoryKeysToWindow(*event, *this))
        return true;
    return QLineEdit::event(event);
}

void LibraryLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    popUpWithoutOwnHistory(createStandardContextMenu(), event->globalPos());
}
