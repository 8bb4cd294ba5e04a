/*
 * Checks how planCatalog splits a snapshot into cover, index, game and insights pages, and the
 * order CatalogTitleOrder gives titles. Every plan is measured against one shared 1×1 image. The
 * helpers flatten a plan into its progress texts, its index lines across all pages and columns,
 * and its game page numbers, so a whole plan compares with one expected list. The application font
 * is changed only inside a local struct that restores it.
 */
#include "exports/catalog_index_page.h"
#include "exports/catalog_plan.h"
#include "exports/catalog_title_order.h"
#include "exports/export_snapshot.h"
#include "support/default_locale.h"

#include "snapshot_fixture.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <ostream>

// Index lines as the failures print them.
void PrintTo(const IndexRow& row, std::ostream* out)
{
    *out << (row.isHeader ? "header " : "title ") << row.text.left(40).toStdString();
}

namespace {

using C = ColumnCategory;
using Kind = PlannedPage::Kind;

// The pages are measured as on a PDF page: one unit, one point.
const QImage& pointsDevice()
{
    // Static, so the pointer handed to planCatalog stays valid and every plan measures against the
    // same device.
    static const QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    return device;
}

CatalogPlan plan(const ExportSnapshot& snapshot)
{
    return planCatalog(snapshot, &pointsDevice());
}

QStringList progressTexts(const CatalogPlan& plan)
{
    QStringList texts;
    for (const PlannedPage& page : plan.pages)
        texts << page.progressText;
    return texts;
}

QList<IndexRow> indexRows(const CatalogPlan& plan)
{
    QList<IndexRow> rows;
    for (const PlannedPage& page : plan.pages)
        for (const QList<IndexRow>& column : page.index.columns)
            rows << column;
    return rows;
}

QList<int> gamePageNumbers(const CatalogPlan& plan)
{
    QList<int> numbers;
    for (const PlannedPage& page : plan.pages)
        if (page.kind == Kind::Games)
            numbers << page.games.pageNumber;
    return numbers;
}

// Adds one Backlog column of count games, left as the fixture names them, and returns the builder
// so calls chain, as threeOfOne does.
SnapshotBuilder& withGames(SnapshotBuilder& builder, int count)
{
    return builder.columnOf(C::Backlog, count, [](ExportGame&, int) {});
}

IndexRow header(const QString& name)
{
    return {name, true, QStringLiteral("#5E5CE6")};
}

IndexRow title(const QString& text)
{
    return {text, false, QStringLiteral("#FFFFFF")};
}

} // namespace

TEST(CatalogPlan, PagesAndTheirAnnouncements)
{
    SnapshotBuilder empty;
    SnapshotBuilder emptyColumns;
    emptyColumns.column(C::Backlog).column(C::Finished);
    SnapshotBuilder nine;
    withGames(nine, 9);
    SnapshotBuilder eight;
    withGames(eight, 8);
    SnapshotBuilder threeOfOne;
    withGames(withGames(withGames(threeOfOne, 1), 1), 1);

    const QStringList noGames{"Designing Cover...", "Generating Insights..."};
    const struct
    {
        const char* name;
        // Held by reference, which is sound because the builders declared above outlive the cases
        // array.
        const SnapshotBuilder& library;
        QStringList texts;
    } cases[] = {
        {"no columns", empty, noGames},
        {"only empty columns", emptyColumns, noGames},
        {"one column of 9",
         nine,
         {"Designing Cover...", "Generating Index (1)...", "Rendering page 1 of 2...", "Rendering page 2 of 2...",
          "Generating Insights..."}},
        {"one column of 8",
         eight,
         {"Designing Cover...", "Generating Index (1)...", "Rendering page 1 of 1...", "Generating Insights..."}},
        {"three columns of one",
         threeOfOne,
         {"Designing Cover...", "Generating Index (1)...", "Rendering page 1 of 3...", "Rendering page 2 of 3...",
          "Rendering page 3 of 3...", "Generating Insights..."}},
    };
    // A page takes up to eight games and each column starts its own pages, so 9 games give two
    // pages and three columns of one give three. With no games there is neither an index nor a
    // game page.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const CatalogPlan planned = plan(test.library.snapshot());
        EXPECT_EQ(progressTexts(planned), test.texts);
        // Cover first and insights last hold in every case, even with no games.
        EXPECT_EQ(planned.pages.front().kind, Kind::Cover);
        EXPECT_EQ(planned.pages.back().kind, Kind::Insights);
    }

    // Nine games: eight, then the ninth alone.
    const CatalogPlan planned = plan(nine.snapshot());
    // Page 0 is the cover and page 1 the index, so the game pages start at index 2.
    EXPECT_EQ(planned.pages[2].games.games, (std::vector<qsizetype>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(planned.pages[3].games.games, (std::vector<qsizetype>{8}));
}

TEST(CatalogPlan, AnEmptyColumnHasNoHeaderAndNoPagesAndTheNumbersRunOn)
{
    SnapshotBuilder library;
    // Columns of 9, 0 and 2 games; the empty middle one adds no header and no page, so the game
    // pages run 1, 2, 3.
    withGames(library, 9).column(C::Finished);
    withGames(library, 2);
    const ExportSnapshot snapshot = library.snapshot();
    const CatalogPlan planned = plan(snapshot);

    EXPECT_EQ(gamePageNumbers(planned), (QList<int>{1, 2, 3}));
    EXPECT_EQ(planned.pages.back().kind, Kind::Insights);
    const PlannedPage& last = planned.pages[planned.pages.size() - 2];
    // The column index counts the empty one, so the last games page belongs to the third column,
    // index 2.
    EXPECT_EQ(last.games.column, 2);
    EXPECT_EQ(last.progressText, "Rendering page 3 of 3...");

    const QList<IndexRow> rows = indexRows(planned);
    // The 13 rows are a header and 9 titles, nothing for the empty column, then a header and 2
    // titles. Titles are numbered across the whole snapshot, so the third column starts at Game
    // 10.
    ASSERT_EQ(rows.size(), 13);
    EXPECT_EQ(rows[0], header(QStringLiteral("Column 1")));
    EXPECT_EQ(rows[10], header(QStringLiteral("Column 3")));
    EXPECT_EQ(rows[11], title(QStringLiteral("Game 10")));
}

// A column stops at 48 lines even where its height has room for more: in DejaVu Sans,
// whose lines leave room for 52. The 48 is the page's plan, not a count the reader is
// promised: a font of taller lines (Noto Sans) fills a column with fewer, as tall headers
// do.
TEST(CatalogPlan, IndexPagesHoldUpTo48LinesPerColumn)
{
    const QString family = QStringLiteral("DejaVu Sans");
    struct FontRestorer
    {
        QFont usual = QGuiApplication::font();
        // Restores the application font on destruction, also when the ASSERT below returns early.
        ~FontRestorer() { QGuiApplication::setFont(usual); }
    } restorer;
    QGuiApplication::setFont(QFont(family));
    ASSERT_EQ(QFontInfo(QGuiApplication::font()).family(), family) << "fonts-dejavu-core is installed";
    for (const int games : {143, 144}) {
        SCOPED_TRACE(games);
        SnapshotBuilder library;
        const CatalogPlan planned = plan(withGames(library, games).snapshot());
        QList<int> indexPages;
        for (const PlannedPage& page : planned.pages)
            if (page.kind == Kind::Index)
                indexPages << page.index.pageNumber;
        // 143 games plus one header make 144 lines, filling three columns of 48 on one page. A
        // 144th game's line spills onto a second index page.
        EXPECT_EQ(indexPages, games == 143 ? QList<int>{1} : (QList<int>{1, 2}));
        const IndexPage& first = planned.pages[1].index;
        for (const QList<IndexRow>& column : first.columns)
            EXPECT_EQ(column.size(), 48);
        // Index pages keep their own numbering; the game pages start again at 1.
        EXPECT_EQ(gamePageNumbers(planned).first(), 1);
        // Every title and the single header land somewhere in the index.
        EXPECT_EQ(indexRows(planned).size(), games + 1);
    }
}

TEST(CatalogPlan, TallHeadersTakeFewerLinesAndStayOnThePage)
{
    // Thirty columns of two games, each named at length: their headers wrap.
    const DefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    SnapshotBuilder library;
    for (int c = 0; c < 30; ++c)
        withGames(library, 2);
    ExportSnapshot snapshot = library.snapshot();
    for (qsizetype c = 0; c < snapshot.columns.size(); ++c)
        snapshot.columns[c].name = QStringLiteral("The very long shelf of games borrowed from friends number %1").arg(c);
    // A 3000-character name of one letter is wider than a column and wraps over many lines.
    snapshot.columns[3].name = QString(3000, u'W');
    const CatalogPlan planned = plan(snapshot);

    // Every line lands on a page, in order, and a column of tall lines holds fewer.
    QList<IndexRow> expected;
    for (const ExportColumn& column : snapshot.columns) {
        // Headers are expected in their column's own colour, and titles in the form title()
        // builds.
        expected << IndexRow{column.name, true, column.colorHex};
        for (const ExportGame& game : snapshot.gamesOf(column))
            expected << title(game.title);
    }
    EXPECT_EQ(indexRows(planned), expected);
    // Because long headers wrap, the first column fills its height with fewer than 48 lines.
    EXPECT_LT(planned.pages[1].index.columns[0].size(), 48);

    // Painted, nothing reaches into the page's bottom margin.
    for (const PlannedPage& page : planned.pages) {
        if (page.kind != Kind::Index)
            continue;
        QImage image(612, 792, QImage::Format_RGB32);
        QPainter painter(&image);
        paintIndexPage(painter, page.index);
        painter.end();
        // The bottom-left corner gives the background. Every pixel of the last 32 rows must equal
        // it, and ASSERT stops at the first that does not.
        const QRgb background = image.pixel(0, 791);
        for (int y = 792 - 32; y < 792; ++y)
            for (int x = 0; x < 612; ++x)
                ASSERT_EQ(image.pixel(x, y), background) << "index page " << page.index.pageNumber << " at " << x << ", " << y;
    }
}

// The same order under the user's locale and under C, the default of many containers,
// whose own collator would compare raw character codes.
TEST(CatalogTitleOrder, SortsAsAFileBrowserDoesAndKeepsEqualTitlesInOrder)
{
    const QStringList titles{"Zelda Quest", "apple Farm", "Game 10", "Twin", "Game 2", "twin", "Éclair"};
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
        const DefaultLocale scoped(locale);
        SnapshotBuilder library;
        library.columnOf(C::Backlog, int(titles.size()), [&](ExportGame& game, int i) { game.title = titles[i]; });
        const ExportSnapshot snapshot = library.snapshot();

        // sorted returns positions into the given games rather than titles, so they are mapped
        // back through titles.
        const std::vector<qsizetype> sorted = CatalogTitleOrder().sorted(snapshot.gamesOf(snapshot.columns[0]));
        QStringList sortedTitles;
        for (const qsizetype position : sorted)
            sortedTitles << titles[position];
        // Case is ignored, É sorts with E, and digit runs compare as numbers, so Game 2 precedes
        // Game 10.
        EXPECT_EQ(sortedTitles, (QStringList{"apple Farm", "Éclair", "Game 2", "Game 10", "Twin", "twin", "Zelda Quest"}))
            << locale.name().toStdString();
        // "Twin" and "twin" compare equal: they keep their store order.
        EXPECT_EQ(sorted[4], 3);
        EXPECT_EQ(sorted[5], 5);
    }
}
