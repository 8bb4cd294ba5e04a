/*
 * Builds a section heading from the parent's caption font, made semibold, and the secondary colour
 * of its palette, with an 11-point symbol placed 4 points from the title.
 */
#include "inspector/inspector_section_heading.h"

#include "widgets/sheet_style.h"
#include "widgets/symbol_heading.h"

namespace {

constexpr qreal SymbolSize = 11;

} // namespace

QWidget* makeInspectorSectionHeading(const QString& symbol, const QString& title, QWidget* parent)
{
    QFont font = SheetStyle::caption(parent->font());
    font.setWeight(QFont::DemiBold);
    return makeSymbolHeading(symbol, SymbolSize, title, font, SheetStyle::secondary(parent->palette()), 4, parent);
}
