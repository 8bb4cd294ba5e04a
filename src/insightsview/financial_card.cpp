/*
 * Builds a money card in one pass: the outline, a symbol heading, the formatted amount in a
 * fitting label coloured like the outline, and a description. The final stretch keeps the content
 * at the top when the card is taller than its minimum height.
 */
#include "insightsview/financial_card.h"

#include "insights/us_dollars.h"
#include "insightsview/secondary_label.h"
#include "widgets/fitting_label.h"
#include "widgets/palette_style.h"
#include "widgets/sheet_style.h"
#include "widgets/symbol_heading.h"

#include <QVBoxLayout>

namespace {

constexpr int FinancialCardPadding = 20;
constexpr qreal FinancialCardRadius = 14;
constexpr qreal FinancialSymbolSize = 18;

} // namespace

FinancialCard::FinancialCard(const QString& icon, const QColor& color, const QString& title, double value,
                             const QString& description, QWidget* parent)
    : RoundedPanel(FinancialCardRadius, 0.5, parent)
    , m_title(title)
{
    setOutline(PaletteStyle::withOpacity(color, 0.3));
    setMinimumHeight(MinimumHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(FinancialCardPadding, FinancialCardPadding, FinancialCardPadding, FinancialCardPadding);
    layout->setSpacing(12);

    QFont captionFont = SheetStyle::subheadline(font());
    captionFont.setBold(true);
    layout->addWidget(makeSymbolHeading(icon, FinancialSymbolSize, color, title, captionFont,
                                        PaletteStyle::secondary(palette()), 8, this));

    // The value is formatted once here and the card keeps no number, so showing another amount
    // means building a new card.
    m_amount = new FittingLabel(formatUSDollars(value, WholeDollars), SheetStyle::font(font(), 32, QFont::Black), 0.8, this);
    m_amount->setColour(color);
    layout->addWidget(m_amount);
    layout->addWidget(secondaryParagraph(description, SheetStyle::caption(font()), 0, this));
    layout->addStretch(1);
}
