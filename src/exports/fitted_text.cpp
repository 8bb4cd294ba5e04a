/*
 * Adapts an export text style to the general fitText, which asks the lambda for a font at each
 * scale it tries.
 */
#include "exports/fitted_text.h"

FittedText fitText(const QString& text, const ExportStyle::TextStyle& style, qreal maxWidth,
                   const QPaintDevice* device, int maxLines, qreal minimumScale)
{
    return fitText(
        text, [&](qreal scale) { return ExportStyle::font(style, device, scale); }, style.color, maxWidth, device,
        maxLines, minimumScale, style.tracking);
}
