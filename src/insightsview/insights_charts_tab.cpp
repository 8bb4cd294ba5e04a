/*
 * Lays out the charts tab as one scrolling column of cards: two cards side by side, the ratings
 * card at full width, two more side by side, then the genre breakdown. The constructor builds
 * everything once from the view model and the board columns. Each card gets its chart, or a notice
 * when there is nothing to plot.
 */
#include "insightsview/insights_charts_tab.h"

#include "insights/chart_figures.h"
#include "insights/insights_view_model.h"
#include "insightsview/genre_breakdown_card.h"
#include "insightsview/insights_card.h"
#include "insightsview/insights_charts.h"
#include "insightsview/tab_page.h"

#include <QChartView>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int PagePadding = 24;
constexpr int BlockSpacing = 32;
constexpr int PairSpacing = 24;

// Equal stretch gives the two cards even widths. Top alignment keeps a shorter card from
// stretching to its neighbour's height.
QHBoxLayout* cardPair(InsightsCard* left, InsightsCard* right)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(PairSpacing);
    row->addWidget(left, 1, Qt::AlignTop);
    row->addWidget(right, 1, Qt::AlignTop);
    return row;
}

} // namespace

InsightsChartsTab::InsightsChartsTab(const InsightsViewModel& viewModel, const QList<BoardColumn*>& columns,
                                     QWidget* parent)
    : QScrollArea(parent)
{
    QVBoxLayout* layout = scrollingTabPage(*this, PagePadding, BlockSpacing);
    QWidget* page = layout->parentWidget();

    auto* board = new InsightsCard(QStringLiteral("Board Distribution"), {}, page);
    // Each chart takes its card as parent, because the chart builders read parent->palette() and
    // so need a non-null parent.
    board->setBody(makeBoardDistributionChart(columns, board));
    auto* platforms = new InsightsCard(QStringLiteral("Top Platforms"), {}, page);
    platforms->setBody(makeTopPlatformsChart(viewModel.platformCounts(), platforms));
    layout->addLayout(cardPair(board, platforms));

    auto* ratings = new InsightsCard(QStringLiteral("My Ratings vs. Metascore"),
                              QStringLiteral("Comparing your personal score against critical consensus."), page);
    const QList<Game*> rated = ratedGames(viewModel.allGames());
    // When no game qualifies, the card shows a notice with a 250-pixel minimum height instead of
    // an empty scatter chart.
    if (rated.isEmpty())
        ratings->setNotice(QStringLiteral("Rate some games that have a Metascore to see this comparison."), 250);
    else
        ratings->setBody(makeRatingsChart(rated, columns, ratings));
    layout->addWidget(ratings);

    const QString noPlaytime = QStringLiteral("No playtime data available.");
    auto* hours = new InsightsCard(QStringLiteral("Total Time to Beat"), QStringLiteral("Cumulative estimated hours by list."),
                            page);
    const QList<ColumnPlaytime> playtimes = columnPlaytimes(columns);
    if (playtimes.isEmpty())
        hours->setNotice(noPlaytime, 220);
    else
        hours->setBody(makeHoursChart(playtimes, hours));
    auto* lengths = new InsightsCard(QStringLiteral("Game Length Distribution"),
                              QStringLiteral("How long your games take to beat."), page);
    if (hasLengthData(viewModel.lengthDistribution()))
        lengths->setBody(makeLengthChart(viewModel.lengthDistribution(), lengths));
    else
        lengths->setNotice(noPlaytime, 220);
    layout->addLayout(cardPair(hours, lengths));

    layout->addWidget(new GenreBreakdownCard(viewModel.genreStats(), page));
    layout->addStretch(1);
}

QList<InsightsCard*> InsightsChartsTab::cards() const
{
    // Every card is created with the page as its parent, so searching only the page's direct
    // children finds the cards without descending into their contents.
    return widget()->findChildren<InsightsCard*>(QString(), Qt::FindDirectChildrenOnly);
}
