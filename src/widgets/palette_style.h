/*
 * Inline helpers that derive colours from a QPalette: the text tiers fade the window text by
 * scaling its alpha, and each fixed tint picks one of two shades by whether the window background
 * counts as dark.
 */
#pragma once

#include <QColor>
#include <QPalette>

// Colours taken from the palette, so they follow a dark theme: the text tiers, the accent
// and the few fixed tints that the About window, the toolbar and the sheets share.
namespace PaletteStyle {

inline QColor withOpacity(QColor color, qreal opacity)
{
    // Scales the alpha the colour already has rather than replacing it, so a translucent colour
    // stays proportionally fainter: alpha 0.8 at opacity 0.5 gives 0.4.
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

inline QColor mix(const QColor& from, const QColor& to, qreal t)
{
    // Each channel, alpha included, moves linearly: t of 0 gives `from`, 1 gives `to`, and 0.25
    // from black to white gives a grey at 0.25.
    const auto lerp = [t](float a, float b) { return a + (b - a) * float(t); };
    return QColor::fromRgbF(lerp(from.redF(), to.redF()), lerp(from.greenF(), to.greenF()),
                            lerp(from.blueF(), to.blueF()), lerp(from.alphaF(), to.alphaF()));
}

inline bool isDark(const QPalette& palette)
{
    // Lightness runs 0 to 255, so a window of lightness 127 counts as dark and one of 128 as
    // light.
    return palette.color(QPalette::Window).lightness() < 128;
}

inline QColor primary(const QPalette& palette)
{
    return palette.color(QPalette::WindowText);
}

inline QColor secondary(const QPalette& palette)
{
    return withOpacity(primary(palette), 0.5);
}

inline QColor tertiary(const QPalette& palette)
{
    return withOpacity(primary(palette), 0.26);
}

inline QColor accent(const QPalette& palette)
{
    return palette.color(QPalette::Highlight);
}

inline QColor blue(const QPalette& palette)
{
    // Both shades are fixed; only isDark on the same palette chooses between them.
    return isDark(palette) ? QColor(10, 132, 255) : QColor(0, 122, 255);
}

inline QColor indigo(const QPalette& palette)
{
    return isDark(palette) ? QColor(94, 92, 230) : QColor(88, 86, 214);
}

inline QColor orange(const QPalette& palette)
{
    return isDark(palette) ? QColor(255, 159, 10) : QColor(255, 149, 0);
}

inline QColor yellow(const QPalette& palette)
{
    return isDark(palette) ? QColor(255, 214, 10) : QColor(255, 204, 0);
}

inline QColor cyan(const QPalette& palette)
{
    return isDark(palette) ? QColor(100, 210, 255) : QColor(50, 173, 230);
}

inline QColor purple(const QPalette& palette)
{
    return isDark(palette) ? QColor(191, 90, 242) : QColor(175, 82, 222);
}

inline QColor pink(const QPalette& palette)
{
    return isDark(palette) ? QColor(255, 55, 95) : QColor(255, 45, 85);
}

inline QColor gray(const QPalette& palette)
{
    return isDark(palette) ? QColor(152, 152, 157) : QColor(142, 142, 147);
}

} // namespace PaletteStyle
