#include "insightsview/rating_field.h"

#include "widgets/history_keys.h"

#include <QContextMenuEvent>
#include <QMenu>

RatingField::RatingField(QWidget* parent)
    : QLineEdit(parent)
{
}

void RatingField::commitPendingEdit()
{
    if (!isModified())
        return;
    // Whatever it shows next is no typing of the user's (see the delegate's setEditorData).
    setModified(false);
    Q_EMIT commitRequested(this);
}

bool RatingField::event(QEvent* event)
{
    // QLineEdit would take the undo and redo keys for its own history.
    if (leaveHistoryKeysToWindow(*event, *this))
        return true;
    return QLineEdit::event(event);
}

void RatingField::contextMenuEvent(QContextMenuEvent* event)
{
    popUpWithoutOwnHistory(createStandardContextMenu(), event->globalPos());
}
