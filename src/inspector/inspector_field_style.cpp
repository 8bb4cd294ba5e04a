/*
 * Derives the inspector's fonts and colours from a widget's base font and palette, handing most of
 * the work to SheetStyle. badgeColour picks a colour for each fill, with its own light and dark
 * values where SheetStyle gives none, and then applies the fill's opacity.
 */
#include "inspector/inspector_field_style.h"

#include "widgets/sheet_style.h"

namespace {

bool isDark(const QPalette& palette)
{
    // Lightness runs from 0 to 255; a window colour of (30, 30, 30) has lightness 30 and counts as
    // dark.
    return palette.color(QPalette::Window).lightness() < 128;
}

} // namespace

namespace InspectorFieldStyle {

QFont caption(const QFont& base, QFont::Weight weight)
{
    QFont font = SheetStyle::caption(base);
    font.setWeight(weight);
    return font;
}

QFont title3(const QFont& base)
{
    QFont font = base;
    // A pixel size, so the title keeps 15 logical pixels whatever the base font's point size.
    font.setPixelSize(15);
    font.setWeight(QFont::Bold);
    return font;
}

QColor secondary(const QPalette& palette)
{
    return SheetStyle::secondary(palette);
}

QColor controlBackground(const QPalette& palette)
{
    return palette.color(QPalette::Base);
}

QColor gray()
{
    return QColor(142, 142, 147);
}

QColor badgeColour(const ValueBadgeFill& fill, const QPalette& palette)
{
    const bool dark = isDark(palette);
    QColor colour;
    // Yellow and blue are chosen here for each theme, while green and red come from SheetStyle.
    switch (fill.colour) {
    case ValueBadgeFill::Colour::Gray: colour = gray(); break;
    case ValueBadgeFill::Colour::Green: colour = SheetStyle::green(palette); break;
    case ValueBadgeFill::Colour::Yellow: colour = dark ? QColor(255, 214, 10) : QColor(255, 204, 0); break;
    case ValueBadgeFill::Colour::Red: colour = SheetStyle::red(palette); break;
    case ValueBadgeFill::Colour::Blue: colour = dark ? QColor(10, 132, 255) : QColor(0, 122, 255); break;
    }
    return withOpacity(colour, fill.opacity);
}

QColor withOpacity(QColor color, qreal opacity)
{
    return SheetStyle::withOpacity(color, opacity);
}

} // namespace InspectorFieldStyle
