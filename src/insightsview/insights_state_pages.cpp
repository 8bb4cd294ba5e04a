/*
 * Builds the two pages the sheet shows in place of a tab. One is an enlarged ActivityIndicator
 * with a headline label, shown while the statistics are calculated. The other is a centred symbol,
 * title and hint, shown when the board holds no games.
 */
#include "insightsview/insights_state_pages.h"

#include "insightsview/secondary_label.h"
#include "widgets/activity_indicator.h"
#include "widgets/palette_style.h"
#include "widgets/sheet_style.h"
#include "widgets/symbol_image.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int PageSpacing = 16;
constexpr int NoDataSymbolSize = 48;

} // namespace

QWidget* makeCalculatingPage(QWidget* parent)
{
    // The spinner at 1.2 times its usual size, the label in the headline font.
    ActivityIndicator::Appearance appearance;
    // Only the spinner radius is scaled. The other appearance values keep their defaults unless
    // set below.
    appearance.spinnerRadius *= 1.2;
    appearance.labelGap = PageSpacing;
    appearance.headlineLabel = true;
    return new ActivityIndicator(QStringLiteral("Crunching the numbers..."), appearance, parent);
}

QWidget* makeNoDataPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(PageSpacing);
    // The stretches above the symbol and below the hint centre the three items vertically.
    layout->addStretch(1);

    auto* symbol = new QLabel(page);
    symbol->setObjectName(QStringLiteral("noDataSymbol"));
    symbol->setAlignment(Qt::AlignCenter);
    // The pixmap is drawn at the page's device pixel ratio, so the symbol matches the screen's
    // pixel density.
    symbol->setPixmap(symbolImage(QStringLiteral("chart.pie.fill"), PaletteStyle::secondary(page->palette()),
                                  NoDataSymbolSize, page->devicePixelRatioF()));
    layout->addWidget(symbol);

    auto* title = new QLabel(QStringLiteral("No Data Available"), page);
    title->setFont(SheetStyle::title2(title->font()));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    QLabel* hint = secondaryLabel(QStringLiteral("Add some games to your board to view insights."),
                                  SheetStyle::body(page->font()), page);
    hint->setAlignment(Qt::AlignCenter);
    layout->addWidget(hint);
    layout->addStretch(1);
    return page;
}
