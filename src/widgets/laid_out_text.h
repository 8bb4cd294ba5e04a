#pragma once

#include <QFont>
#include <QList>
#include <QStaticText>
#include <QString>

class QPainter;
class QPointF;

// A text wrapped into lines by the shared rule (wrappedLines), each line laid out for
// drawing, so that drawing it shapes no text.
struct LaidOutText
{
    QFont font;
    QList<QStaticText> lines;
    qreal lineHeight = 0;

    qreal height() const { return lines.size() * lineHeight; }
    // Draws the lines down from `top`, each at the leading edge of the span from `left`
    // `width` wide, or centred in it.
    void draw(QPainter& painter, qreal left, qreal top, qreal width, Qt::Alignment alignment = Qt::AlignLeft) const;
};

// The text wrapped into at most `maxLines` lines of `width` and laid out: made once per
// text, font, width and line limit and kept (the most recently used few thousand), so
// painting a card or a poster's title lays out nothing. Main thread only.
LaidOutText laidOutText(const QString& text, const QFont& font, qreal width, int maxLines);
