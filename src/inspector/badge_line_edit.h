#pragma once

#include "widgets/library_line_edit.h"

#include <QColor>

#include <functional>

// A small one-line field drawn as a badge: bold white caption text, centred, on a
// rounded fill that is asked for at every paint (so it follows the value). What is typed
// stays in the field until it is committed, by Return or by moving the focus away, or
// when it would otherwise be dropped (a quit, another game shown, the inspector closing),
// and then goes to `store`, a step that `step` names beforehand (see LibraryLineEdit).
class BadgeLineEdit : public LibraryLineEdit
{
    Q_OBJECT

public:
    using Fill = std::function<QColor(const QPalette& palette)>;

    static constexpr int HorizontalPadding = 6;
    static constexpr int VerticalPadding = 2;

    // `textWidth` is the width of the text area; the badge adds its padding around it. A
    // longer text widens the badge, up to three times that width, so that a value such
    // as "1.299,50 $" shows whole rather than scrolled to its end.
    BadgeLineEdit(int textWidth, Fill fill, Store store, Step step, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void fitWidthToText();

    Fill m_fill;
    int m_textWidth;
};
