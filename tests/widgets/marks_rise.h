#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>

// How the marks above capitals show: a text that starts with a plain "O" followed by
// capitals with marks ("OŌÉ"), and the rows by which the marks' ink rises above the O's.
namespace MarksRise {

inline int topInkRow(const QImage& image, int left, int right, QRgb background)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = std::max(0, left); x < std::min(right, image.width()); ++x)
            if (image.pixel(x, y) != background)
                return y;
    return -1;
}

// The rise in an image of the text drawn from `left` (device pixels) in `font`, at the
// image's pixel ratio; -1 where either has no ink. A column in from each letter's edges
// stays clear of the other's antialiasing.
inline int rise(const QImage& shown, const QString& text, const QFont& font, int left = 0)
{
    const QImage image = shown.convertToFormat(QImage::Format_ARGB32);
    const qreal ratio = image.devicePixelRatio();
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    const QFontMetricsF metrics(font);
    const int o = int(metrics.horizontalAdvance(text.left(1)) * ratio);
    const int all = int(metrics.horizontalAdvance(text) * ratio);
    const int capitalTop = topInkRow(image, left + 1, left + o - 1, background);
    const int marksTop = topInkRow(image, left + o + 1, left + all - 1, background);
    return capitalTop < 0 || marksTop < 0 ? -1 : capitalTop - marksTop;
}

// The rise of the text drawn with room to spare at a pixel ratio.
inline int unclipped(const QString& text, const QFont& font, qreal ratio)
{
    QImage roomy(int(200 * ratio), int(80 * ratio), QImage::Format_ARGB32);
    roomy.setDevicePixelRatio(ratio);
    roomy.fill(Qt::white);
    QPainter painter(&roomy);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(0, 50), text);
    painter.end();
    return rise(roomy, text, font);
}

} // namespace MarksRise
