/*
 * Derives the sheets' fonts, colours, cached symbol pixmaps, labels, dividers and spinner from a
 * caller's base font and palette. Fonts keep the base family and change only pixel size and
 * weight. Colours read the palette's window text and highlight, or switch between two fixed shades
 * depending on whether the window colour is dark. Symbols are drawn by symbolImage and kept in the
 * shared QPixmapCache under a key built from all four arguments. paintSpinner draws a single
 * frame, and the caller steps `phase` between frames.
 */
#include "widgets/sheet_style.h"

#include "widgets/symbol_image.h"

#include <QLabel>
#include <QPainter>
#include <QPixmapCache>

#include <cmath>
#include <numbers>

namespace {

QFont sized(QFont font, int pixelSize, QFont::Weight weight)
{
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

bool isDark(const QPalette& palette)
{
    // Lightness runs from 0 to 255, so a window colour below the midpoint 128 counts as dark.
    return palette.color(QPalette::Window).lightness() < 128;
}

} // namespace

namespace SheetStyle {

QFont font(const QFont& base, int pixelSize, QFont::Weight weight)
{
    return sized(base, pixelSize, weight);
}

QFont title2(const QFont& base)
{
    return sized(base, 17, QFont::Bold);
}

QFont body(const QFont& base)
{
    return sized(base, 13, QFont::Normal);
}

QFont headline(const QFont& base)
{
    return sized(base, 13, QFont::Bold);
}

QFont subheadline(const QFont& base)
{
    return sized(base, 11, QFont::Normal);
}

QFont caption(const QFont& base)
{
    return sized(base, 10, QFont::Normal);
}

QFont caption2(const QFont& base)
{
    return sized(base, 9, QFont::Normal);
}

QFont callout(const QFont& base)
{
    return sized(base, 12, QFont::Normal);
}

QColor primary(const QPalette& palette)
{
    return palette.color(QPalette::WindowText);
}

QColor secondary(const QPalette& palette)
{
    return withOpacity(primary(palette), 0.55);
}

QColor accent(const QPalette& palette)
{
    return palette.color(QPalette::Highlight);
}

QColor green(const QPalette& palette)
{
    return isDark(palette) ? QColor(48, 209, 88) : QColor(52, 199, 89);
}

QColor red(const QPalette& palette)
{
    return isDark(palette) ? QColor(255, 69, 58) : QColor(215, 38, 30);
}

QColor withOpacity(QColor color, qreal opacity)
{
    // Scales the existing alpha rather than replacing it: a colour at alpha 0.5 given 0.55 ends at
    // 0.275.
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

QColor grey(qreal opacity)
{
    return withOpacity(QColor(128, 128, 128), opacity);
}

QPixmap symbol(const QString& name, const QColor& color, qreal size, qreal devicePixelRatio)
{
    // HexArgb keeps alpha in the key, so two colours differing only in opacity get separate
    // pixmaps.
    const QString key =
        QStringLiteral("sheet-symbol/%1/%2/%3/%4").arg(name, color.name(QColor::HexArgb)).arg(size).arg(devicePixelRatio);
    QPixmap pixmap;
    // On a miss, including after the cache has evicted the entry, the symbol is drawn again and
    // stored.
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = symbolImage(name, color, size, devicePixelRatio);
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QFrame* divider(QWidget* parent, QFrame::Shape shape)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void paintSpinner(QPainter& painter, const QPointF& center, qreal radius, int phase, const QColor& color)
{
    // Saving and restoring keeps the translation, pen and antialiasing from leaking into the
    // caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(center);
    // The pen grows with the radius but is never thinner than 1.5: radius 9 gives 2, and radius 4
    // gives 1.5.
    QPen pen(color, std::max(1.5, radius / 4.5), Qt::SolidLine, Qt::RoundCap);
    for (int spoke = 0; spoke < SpinnerSteps; ++spoke) {
        // The spoke at the phase is brightest; the ones behind it fade out.
        const int age = ((phase - spoke) % SpinnerSteps + SpinnerSteps) % SpinnerSteps;
        QColor shade = color;
        // Alpha falls linearly from full at age 0 to a quarter at age 11.
        shade.setAlphaF(float(color.alphaF() * (1.0 - 0.75 * age / (SpinnerSteps - 1))));
        pen.setColor(shade);
        painter.setPen(pen);
        // Spoke 0 points straight up; since y grows downward, each later spoke steps clockwise by
        // 30 degrees.
        const qreal angle = 2 * std::numbers::pi * spoke / SpinnerSteps - std::numbers::pi / 2;
        const QPointF direction(std::cos(angle), std::sin(angle));
        // Each spoke runs from half the radius out to the radius, leaving the centre empty.
        painter.drawLine(direction * radius * 0.5, direction * radius);
    }
    painter.restore();
}

} // namespace SheetStyle
