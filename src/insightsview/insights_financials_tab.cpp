/*
 * Builds the Financials tab as a scrolling page: a heading, a two-by-two grid of four
 * FinancialCards, and a fixed-height bottom row that pairs a cost-per-hour panel with a platform
 * value chart. Every figure is read from the view model once, in the constructor. Nothing here
 * reacts to later changes, so a new calculation needs a new tab. The bottomPanel helper gives both
 * bottom panels the same radius and padding. It hands back the panel's layout through its
 * reference parameter so the caller can fill it.
 */
#include "insightsview/insights_financials_tab.h"

#include "insights/insights_view_model.h"
#include "insights/us_dollars.h"
#include "insightsview/financial_card.h"
#include "insightsview/insights_charts.h"
#include "insightsview/rounded_panel.h"
#include "insightsview/secondary_label.h"
#include "insightsview/tab_page.h"
#include "widgets/fitting_label.h"
#include "widgets/palette_style.h"
#include "widgets/sheet_style.h"
#include "widgets/symbol_heading.h"

#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int FinancialsPadding = 24;
constexpr int BottomPanelPadding = 24;
constexpr qreal BottomPanelRadius = 16;

// Writes the panel's new vertical layout into `content`, which the caller fills. Only the spacing
// differs between the two callers: 16 for the platform panel and 12 for the cost panel.
RoundedPanel* bottomPanel(QWidget* parent, QVBoxLayout*& content, int spacing)
{
    auto* panel = new RoundedPanel(BottomPanelRadius, 0.5, parent);
    content = new QVBoxLayout(panel);
    content->setContentsMargins(BottomPanelPadding, BottomPanelPadding, BottomPanelPadding, BottomPanelPadding);
    content->setSpacing(spacing);
    return panel;
}

} // namespace

InsightsFinancialsTab::InsightsFinancialsTab(const InsightsViewModel& viewModel, QWidget* parent)
    : QScrollArea(parent)
{
    QVBoxLayout* layout = scrollingTabPage(*this, FinancialsPadding, 24);
    // The page is the parent of the layout that scrollingTabPage returns. The cards and the bottom
    // row are made its children so they scroll with it.
    QWidget* page = layout->parentWidget();
    addTabHeading(*layout, QStringLiteral("Financial Audit"), QStringLiteral("*Assuming titles were purchased at full MSRP"));

    const QPalette& colours = palette();
    // The list order is the reading order, and the grid placement below is derived from each
    // card's index.
    m_cards = {
        new FinancialCard(QStringLiteral("building.columns.fill"), SheetStyle::green(colours),
                          QStringLiteral("Total Collection Value"), viewModel.totalValue(),
                          QStringLiteral("The estimated total launch price of every game on your board."), page),
        new FinancialCard(QStringLiteral("exclamationmark.triangle.fill"), SheetStyle::red(colours),
                          QStringLiteral("Backlog Value At Risk"), viewModel.backlogValue(),
                          QStringLiteral("The amount of money currently sitting unplayed in your backlog."), page),
        new FinancialCard(QStringLiteral("checkmark.seal.fill"), PaletteStyle::blue(colours),
                          QStringLiteral("Completed Value"), viewModel.completedValue(),
                          QStringLiteral("Money well spent. The total value of the games you've actually finished."),
                          page),
        new FinancialCard(QStringLiteral("xmark.seal.fill"), PaletteStyle::gray(colours), QStringLiteral("Graveyard Cost"),
                          viewModel.droppedValue(),
                          QStringLiteral("The sunk cost of games sitting in a 'Dropped' or 'Nope' column."), page),
    };
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(20);
    // Index i goes to row i / 2 and column i % 2. Indices 0 and 1 (total value, backlog) fill the
    // top row, and 2 and 3 (completed, graveyard) fill the second.
    for (qsizetype i = 0; i < m_cards.size(); ++i)
        // A card keeps its own height beside a taller one, centred in its cell.
        grid->addWidget(m_cards[i], int(i / 2), int(i % 2), Qt::AlignVCenter);
    // Equal stretch on both columns gives each card column half of the spare width.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    auto* bottom = new QWidget(page);
    // The row height is fixed at BottomRowHeight (280). Both panels get stretch 1 below, so they
    // split the width evenly.
    bottom->setFixedHeight(BottomRowHeight);
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    bottomRow->setSpacing(20);
    bottomRow->addWidget(makeCostPanel(viewModel.costPerHour(), bottom), 1);
    QVBoxLayout* platformContent = nullptr;
    RoundedPanel* platformPanel = bottomPanel(bottom, platformContent, 16);
    auto* platformHeading = new QLabel(QStringLiteral("Value by Platform"), platformPanel);
    platformHeading->setFont(SheetStyle::headline(font()));
    platformContent->addWidget(platformHeading);
    m_platformChart = makePlatformValueChart(viewModel.platformValues(), platformPanel);
    // The chart takes the rest of the panel.
    m_platformChart->setMinimumHeight(0);
    m_platformChart->setMaximumHeight(QWIDGETSIZE_MAX);
    platformContent->addWidget(m_platformChart, 1);
    bottomRow->addWidget(platformPanel, 1);
    layout->addWidget(bottom);
    layout->addStretch(1);
}

// Formats the cost once, with cents, and uses the same string in both the large figure and the
// sentence, so the two always agree. It stores both labels in members for the header's accessors
// and returns the panel for the caller to place.
QWidget* InsightsFinancialsTab::makeCostPanel(double costPerHour, QWidget* parent)
{
    QVBoxLayout* content = nullptr;
    RoundedPanel* panel = bottomPanel(parent, content, 12);
    content->addWidget(makeSymbolHeading(QStringLiteral("timer"), 20, PaletteStyle::orange(palette()),
                                         QStringLiteral("Cost Per Hour"), SheetStyle::headline(font()),
                                         PaletteStyle::primary(palette()), 8, panel));

    const QString cost = formatUSDollars(costPerHour, DollarCents);
    m_costFigure = new FittingLabel(cost, SheetStyle::font(font(), 48, QFont::Black), 0.5, panel);
    m_costFigure->setColour(PaletteStyle::primary(palette()));
    content->addWidget(m_costFigure);
    m_costSentence = secondaryParagraph(QStringLiteral("Based on your completed games, you pay ") + cost
                                            + QStringLiteral(" for every hour of entertainment."),
                                        SheetStyle::subheadline(font()), 0, panel);
    content->addWidget(m_costSentence);
    // The trailing stretch keeps the heading, figure and sentence together at the top of the
    // panel.
    content->addStretch(1);
    return panel;
}
