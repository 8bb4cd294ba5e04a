#pragma once

#include "widgets/pending_edit.h"

#include <QLineEdit>

// The rating field of a row of "My Top 100", which writes into the library: what is typed
// is committed by the row's delegate at Return or when the field is left, and asked for
// whenever it would be dropped (see PendingEdit). It keeps no history of its own: its
// undo and redo keys are the window's (see leaveHistoryKeysToWindow).
class RatingField : public QLineEdit, public PendingEdit
{
    Q_OBJECT

public:
    explicit RatingField(QWidget* parent = nullptr);

    void commitPendingEdit() override;

Q_SIGNALS:
    // What was typed is to be committed: for the delegate's commitData.
    void commitRequested(QWidget* field);

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
