#pragma once

#include "widgets/pending_edit.h"

#include <QColor>
#include <QLineEdit>

#include <functional>

// A small one-line field drawn as a badge: bold white caption text, centred, on a
// rounded fill that is asked for at every paint (so it follows the value). What is typed
// stays in the field until it is committed, by Return or by moving the focus away, or
// when it would otherwise be dropped (a quit, another game shown, the inspector closing).
// It keeps no history of its own: its undo and redo keys are the window's (see
// leaveHistoryKeysToWindow).
class BadgeLineEdit : public QLineEdit, public PendingEdit
{
    Q_OBJECT

public:
    using Fill = std::function<QColor(const QPalette& palette)>;

    static constexpr int HorizontalPadding = 6;
    static constexpr int VerticalPadding = 2;

    // `textWidth` is the width of the text area; the badge adds its padding around it. A
    // longer text widens the badge, up to three times that width, so that a value such
    // as "1.299,50 $" shows whole rather than scrolled to its end.
    BadgeLineEdit(int textWidth, Fill fill, QWidget* parent = nullptr);

    void commitPendingEdit() override;

Q_SIGNALS:
    void committed();

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void commit();
    void fitWidthToText();

    Fill m_fill;
    int m_textWidth;
};
