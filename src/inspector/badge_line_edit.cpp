/*
 * Makes the badge field. The constructor styles it as centred bold white text on a transparent
 * base, fixes its height and sizes its width to the text, then refits the width on every text
 * change. Each paint first fills a rounded shape with the colour `m_fill` gives for the current
 * palette, and the line edit then draws its text over it. Return or Enter commits the typing and
 * never reaches the line edit, and losing focus hands the reason on to loseKeyboard.
 */
#include "inspector/badge_line_edit.h"

#include "inspector/inspector_field_style.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr qreal CornerRadius = 4;

} // namespace

BadgeLineEdit::BadgeLineEdit(int textWidth, Fill fill, Store store, Step step, QWidget* parent)
    : LibraryLineEdit(std::move(store), std::move(step), parent)
    , m_fill(std::move(fill))
    , m_textWidth(textWidth)
{
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    setFont(InspectorFieldStyle::caption(font(), QFont::Bold));
    setTextMargins(HorizontalPadding, VerticalPadding, HorizontalPadding, VerticalPadding);
    QPalette look = palette();
    look.setColor(QPalette::Base, Qt::transparent);
    look.setColor(QPalette::Text, Qt::white);
    look.setColor(QPalette::PlaceholderText, InspectorFieldStyle::withOpacity(Qt::white, 0.65));
    setPalette(look);
    // The font's line height plus the padding above and below, and two pixels more.
    setFixedHeight(fontMetrics().height() + 2 * VerticalPadding + 2);
    fitWidthToText();
    connect(this, &QLineEdit::textChanged, this, &BadgeLineEdit::fitWidthToText);
}

void BadgeLineEdit::fitWidthToText()
{
    // The line edit keeps a few pixels of its own around the text and the cursor.
    constexpr int LineEditMargins = 6;
    const int needed = fontMetrics().horizontalAdvance(text()) + LineEditMargins;
    // The text area is never narrower than `m_textWidth` nor wider than three times it. For
    // example, with a width of 40 and a text needing 206, the clamp gives 120, and the padding
    // brings the badge to 132.
    setFixedWidth(std::clamp(needed, m_textWidth, 3 * m_textWidth) + 2 * HorizontalPadding);
}

void BadgeLineEdit::paintEvent(QPaintEvent* event)
{
    {
        // The painter lives in its own scope so that it has ended before the base class opens its
        // own painter on the same widget.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), CornerRadius, CornerRadius);
        painter.fillPath(shape, m_fill(palette()));
    }
    QLineEdit::paintEvent(event);
}

void BadgeLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        commitTyping();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void BadgeLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    loseKeyboard(*this, event->reason());
}
