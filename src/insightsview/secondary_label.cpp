/*
 * Builds text in the secondary colour, read from the parent's palette when created; the parent is
 * dereferenced, so it must not be null.
 */
#include "insightsview/secondary_label.h"

#include "widgets/fitting_label.h"
#include "widgets/palette_style.h"
#include "widgets/sheet_style.h"

#include <QLabel>

QLabel* secondaryLabel(const QString& text, const QFont& font, QWidget* parent)
{
    return SheetStyle::label(text, font, PaletteStyle::secondary(parent->palette()), parent);
}

FittingLabel* secondaryParagraph(const QString& text, const QFont& font, qreal extraLineSpacing, QWidget* parent)
{
    auto* paragraph = new FittingLabel(text, font, 1.0, parent);
    // A maximum of zero lines lets the paragraph take every line its text needs.
    paragraph->setMaximumLines(0);
    paragraph->setExtraLineSpacing(extraLineSpacing);
    paragraph->setColour(PaletteStyle::secondary(parent->palette()));
    return paragraph;
}
