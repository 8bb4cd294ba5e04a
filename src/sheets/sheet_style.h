#pragma once

#include "extras/about_style.h"

#include <QColor>
#include <QFont>
#include <QPalette>

// Text styles and colours the settings and help sheets share, besides the palette
// colours of AboutStyle (secondary text, accent). Sizes are in pixels, so they keep
// their proportions whatever the desktop's base font.
namespace SheetStyle {

enum class TextStyle { Title2, Headline, Body, Subheadline, Caption };

inline QFont font(QFont base, TextStyle style)
{
    switch (style) {
    case TextStyle::Title2:
        base.setPixelSize(17);
        base.setWeight(QFont::Bold);
        break;
    case TextStyle::Headline:
        base.setPixelSize(13);
        base.setWeight(QFont::DemiBold);
        break;
    case TextStyle::Body:
        base.setPixelSize(13);
        break;
    case TextStyle::Subheadline:
        base.setPixelSize(11);
        break;
    case TextStyle::Caption:
        base.setPixelSize(10);
        break;
    }
    return base;
}

inline QColor green(const QPalette& palette)
{
    return AboutStyle::isDark(palette) ? QColor(48, 209, 88) : QColor(40, 167, 69);
}

inline QColor red(const QPalette& palette)
{
    return AboutStyle::isDark(palette) ? QColor(255, 69, 58) : QColor(215, 38, 30);
}

} // namespace SheetStyle
