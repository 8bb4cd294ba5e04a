#pragma once

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QStringList>

#include <functional>

class QPaintDevice;
class QPainter;

// A text laid out for a width: wrapped to at most `maxLines` lines; when it needs more,
// shrunk step by step down to `minimumScale` of its size; when it still needs more, its
// last line cut with an ellipsis. Measured with the device's font metrics; tracking
// widens the lines but is not counted where they wrap.
struct FittedText
{
    QFont font;
    QColor color;
    QStringList lines;
    qreal lineHeight = 0;  // one line, ascent to descent
    qreal lineSpacing = 0; // from one line's top to the next one's
    qreal ascent = 0;
    qreal scale = 1;
    qreal tracking = 0;    // after each character, at this scale
    QSizeF size;           // the lines' block: the widest line by all the lines

    // Draws the lines from the top of `frame`, each placed across the frame's width by
    // `alignment` (left, centre or right).
    void paint(QPainter& painter, const QRectF& frame, Qt::Alignment alignment = Qt::AlignLeft) const;
};

// `fontAt` gives the font at a scale of its full size, for `device`. `maxLines` 0 means
// no limit; a width below 0 counts as 0. An empty text is one empty line, as tall as any
// other. `tracking` is extra space after every character at full size.
FittedText fitText(const QString& text, const std::function<QFont(qreal scale)>& fontAt, const QColor& color,
                   qreal maxWidth, const QPaintDevice* device, int maxLines = 1, qreal minimumScale = 1.0,
                   qreal tracking = 0);
