#include "insights/insights_view_model.h"
#include "insightsview/chart_legend.h"
#include "insightsview/genre_breakdown_card.h"
#include "insightsview/insights_card.h"
#include "insightsview/insights_charts_tab.h"
#include "support/hang_guard.h"
#include "support/shown_text.h"

#include "insights_view_fixture.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>

#include <algorithm>

namespace {

class InsightsChartsTabTest : public InsightsViewTest
{
protected:
    std::unique_ptr<InsightsChartsTab> chartsTab()
    {
        settle();
        model.calculate(window().columns());
        auto tab = std::make_unique<InsightsChartsTab>(model, window().columns());
        tab->resize(950, 640);
        tab->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(tab.get(), HangGuardMs));
        return tab;
    }

    static InsightsCard* card(const InsightsChartsTab& tab, const QString& title)
    {
        for (InsightsCard* card : tab.cards())
            if (card->title() == title)
                return card;
        ADD_FAILURE() << "no card " << title.toStdString();
        return nullptr;
    }

    static QString notice(InsightsCard* card)
    {
        auto* label = card ? card->findChild<QLabel*>("notice") : nullptr;
        return label ? label->text() : QString();
    }

    static QChart* chart(InsightsCard* card)
    {
        auto* view = card ? card->findChild<QChartView*>() : nullptr;
        return view ? view->chart() : nullptr;
    }

    static ChartLegend* legend(InsightsCard* card) { return card ? card->findChild<ChartLegend*>() : nullptr; }

    static QStringList legendNames(const ChartLegend& legend)
    {
        QStringList names;
        for (const ChartLegend::Entry& entry : legend.entries())
            names << entry.name;
        return names;
    }

    static QList<QColor> legendColors(const ChartLegend& legend)
    {
        QList<QColor> colors;
        for (const ChartLegend::Entry& entry : legend.entries())
            colors << entry.color;
        return colors;
    }

    InsightsViewModel model;
};

} // namespace

// Games without ratings, times or genres: every card but the two first says so.
TEST_F(InsightsChartsTabTest, CardsWithoutDataSayWhy)
{
    BoardColumn* backlog = column("Backlog");
    game(backlog, "Unrated", 0, 88);
    game(backlog, "Unscored", 90);
    game(backlog, "No time", 0, std::nullopt, [](Game& g) { g.setTimeToBeat(-2); });
    auto tab = chartsTab();

    QStringList titles;
    for (InsightsCard* c : tab->cards())
        titles << c->title();
    EXPECT_EQ(titles, QStringList({"Board Distribution", "Top Platforms", "My Ratings vs. Metascore",
                                   "Total Time to Beat", "Game Length Distribution", "Genre Distribution"}));
    EXPECT_EQ(notice(card(*tab, "My Ratings vs. Metascore")),
              "Rate some games that have a Metascore to see this comparison.");
    EXPECT_EQ(notice(card(*tab, "Total Time to Beat")), "No playtime data available.");
    EXPECT_EQ(notice(card(*tab, "Game Length Distribution")), "No playtime data available.");
    EXPECT_EQ(notice(card(*tab, "Genre Distribution")), "No genre data available. Refresh metadata in Inspector.");
    EXPECT_TRUE(chart(card(*tab, "Board Distribution")));
    EXPECT_TRUE(chart(card(*tab, "Top Platforms")));
}

// Every column is a sector (an empty one too), and a name's first column colours every
// sector and dot of that name; a game without a column is "Unknown", in grey.
TEST_F(InsightsChartsTabTest, ColumnsColourTheirSectorsAndDots)
{
    BoardColumn* first = column("Games");
    first->setColorHex("#FF0000");
    BoardColumn* second = column("Games", ColumnCategory::Playing);
    second->setColorHex("#00FF00");
    column("Empty", ColumnCategory::Wishlist)->setColorHex("#0000FF");
    game(first, "Alpha", 50, 0);
    game(second, "Beta", 80, 90);
    game(second, "Gamma", 70, 60);
    auto tab = chartsTab();
    // The engine reads the columns; a game taken out of its column after the calculation
    // is still one of its games, now without a column.
    const auto gamma = std::find_if(model.allGames().cbegin(), model.allGames().cend(),
                                    [](const Game* g) { return g->title() == "Gamma"; });
    ASSERT_NE(gamma, model.allGames().cend());
    (*gamma)->setColumn(nullptr);
    tab = std::make_unique<InsightsChartsTab>(model, window().columns());
    tab->show();

    QChart* board = chart(card(*tab, "Board Distribution"));
    ASSERT_TRUE(board);
    auto* sectors = qobject_cast<QPieSeries*>(board->series().value(0));
    ASSERT_TRUE(sectors);
    QStringList names;
    QList<qreal> values;
    QList<QColor> colors;
    for (QPieSlice* slice : sectors->slices()) {
        names << slice->label();
        values << slice->value();
        colors << slice->brush().color();
    }
    EXPECT_EQ(names, QStringList({"Games", "Games", "Empty"}));
    EXPECT_EQ(values, QList<qreal>({1, 1, 0}));
    EXPECT_EQ(colors, QList<QColor>({QColor(255, 0, 0), QColor(255, 0, 0), QColor(0, 0, 255)}));
    // One legend entry per name.
    const ChartLegend* boardLegend = legend(card(*tab, "Board Distribution"));
    ASSERT_TRUE(boardLegend);
    EXPECT_EQ(legendNames(*boardLegend), QStringList({"Games", "Empty"}));
    EXPECT_EQ(legendColors(*boardLegend), QList<QColor>({QColor(255, 0, 0), QColor(0, 0, 255)}));

    const ChartLegend* ratingsLegend = legend(card(*tab, "My Ratings vs. Metascore"));
    ASSERT_TRUE(ratingsLegend);
    EXPECT_EQ(legendNames(*ratingsLegend), QStringList({"Games", "Unknown"}));
    EXPECT_EQ(legendColors(*ratingsLegend), QList<QColor>({QColor(255, 0, 0), QColor(142, 142, 147)}));
}

// The chart library's legend keeps to one line and cuts the names to fit it. Columns
// with long names fill more lines of the legend instead, each name whole, at the
// sheet's widths on a 1366 x 768 screen and on a 1024 x 600 one, and the card grows to
// hold them: nothing of the legend lies outside its card.
TEST_F(InsightsChartsTabTest, TheBoardLegendShowsWholeNamesOnAsManyLinesAsItNeeds)
{
    const QStringList names{"Backlog of Shame", "Playing Right Now", "Completed in 2024", "Abandoned",
                            "Wunschliste zum Geburtstag", "Couch Co-op", "Retro Shelf"};
    for (const QString& name : names)
        game(column(name), name + " game", 70, 80);
    auto tab = chartsTab();
    for (const int width : {950, 700}) {
        SCOPED_TRACE(width);
        tab->resize(width, 500);
        QCoreApplication::processEvents();
        for (const char* title : {"Board Distribution", "My Ratings vs. Metascore"}) {
            SCOPED_TRACE(title);
            InsightsCard* shownIn = card(*tab, title);
            const ChartLegend* shown = legend(shownIn);
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->shownNames(), names);
            const QRect area(shown->mapTo(shownIn, QPoint(0, 0)), shown->size());
            EXPECT_TRUE(shownIn->rect().contains(area));
            EXPECT_EQ(shown->height(), shown->heightForWidth(shown->width()));
        }
        EXPECT_GT(legend(card(*tab, "Board Distribution"))->lineCount(), 1);
    }
}

// A chart shortens a label that doesn't fit by measuring it again for every character
// it takes off: a column named with a million characters reaches the charts cut to a
// few hundred, its start kept, so Insights opens at once.
TEST_F(InsightsChartsTabTest, AMillionCharacterColumnNameReachesTheChartsCut)
{
    const QString name = "Shelf " + QString(1'000'000, u'W');
    BoardColumn* shelf = column(name);
    game(shelf, "Alpha", 50, 60, [](Game& g) { g.setTimeToBeat(12); });
    auto tab = chartsTab();

    QStringList labels;
    for (const ChartLegend* shown : tab->findChildren<ChartLegend*>())
        labels << shown->shownNames();
    for (InsightsCard* c : tab->cards()) {
        QChart* shown = chart(c);
        if (!shown)
            continue;
        for (QAbstractAxis* axis : shown->axes())
            if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis))
                labels << categories->categories();
    }
    ASSERT_GE(std::count_if(labels.cbegin(), labels.cend(), [](const QString& label) { return label.startsWith("Shelf WWW"); }), 2)
        << "legend and bars";
    for (const QString& label : labels)
        EXPECT_LE(label.size(), 300) << label.left(20).toStdString();
}

TEST_F(InsightsChartsTabTest, GenreRowsShowCountsAndTruncatedShares)
{
    BoardColumn* backlog = column("Backlog");
    for (int genre = 0; genre < 15; ++genre)
        for (int copy = 0; copy <= genre; ++copy)
            game(backlog, QStringLiteral("G%1-%2").arg(genre).arg(copy), 0, std::nullopt,
                 [genre](Game& g) { g.setGenres(QStringLiteral("Genre %1").arg(genre)); });
    auto tab = chartsTab();
    auto* genres = tab->findChild<GenreBreakdownCard*>();
    ASSERT_TRUE(genres);
    const QList<QLabel*> counts = genres->findChildren<QLabel*>("genreCount");
    ASSERT_EQ(counts.size(), GenreBreakdownCard::ShownGenres);
    EXPECT_EQ(counts.first()->text(), "15 (12%)"); // 15 of 120 tags
    EXPECT_EQ(counts.last()->text(), "6 (5%)");
    auto* donut = qobject_cast<QPieSeries*>(genres->findChild<QChartView*>()->chart()->series().value(0));
    ASSERT_TRUE(donut);
    EXPECT_EQ(donut->count(), 10);
    EXPECT_FALSE(genres->findChild<QChartView*>()->chart()->legend()->isVisible());
}

// Genre names come from the web services: a name that looks like markup reads as it is,
// in its row and in its tooltip.
TEST_F(InsightsChartsTabTest, AGenreNameThatLooksLikeMarkupReadsAsItIs)
{
    const QString name = QStringLiteral("<b>bold</b><i>box</i>");
    GenreBreakdownCard card({GenreStat{QUuid::createUuid(), name, 3, 100}});
    const QList<QLabel*> names = card.findChildren<QLabel*>("genreName");
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names.first()->textFormat(), Qt::PlainText);
    EXPECT_EQ(names.first()->text(), name);
    EXPECT_EQ(shownAsAutoText(names.first()->toolTip()), name);
}
