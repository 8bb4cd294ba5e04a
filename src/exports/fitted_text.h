#pragma once

#include "exports/export_style.h"
#include "widgets/fitted_text.h"

// The text in an export text style; see the general form.
FittedText fitText(const QString& text, const ExportStyle::TextStyle& style, qreal maxWidth,
                   const QPaintDevice* device, int maxLines = 1, qreal minimumScale = 1.0);
