/*
 * Tests three pure functions that the poster grid uses: the URL chosen for a game's poster, the
 * grid layout for a given width, and the list of games for the collection, filtered and sorted by
 * title. Each one is fed cases and compared with the expected result; the last test builds a small
 * library so that renames and filters can be seen in the result.
 */
#include "board/poster_grid.h"
#include "mainwindow/card_order.h"
#include "mainwindow/collection_games.h"
#include "support/default_locale.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

TEST(PosterGrid, TheVerticalCoverWinsWhenItHasTextAndTheMarkerIsDropped)
{
    struct Case
    {
        // Optional, so a vertical cover that was never set (nullopt) can be told apart from one
        // set to an empty string; both fall back to the main cover.
        std::optional<QString> vertical;
        QString main;
        QString expected;
    };
    // The last case shows that every "#custom" is removed, the one inside the path as well as the
    // one at the end.
    const Case cases[] = {
        {QStringLiteral("https://v/1.jpg"), QStringLiteral("https://m/1.jpg"), QStringLiteral("https://v/1.jpg")},
        {QString(), QStringLiteral("https://m/1.jpg"), QStringLiteral("https://m/1.jpg")},
        {std::nullopt, QStringLiteral("https://m/1.jpg"), QStringLiteral("https://m/1.jpg")},
        {std::nullopt, QString(), QString()},
        {QStringLiteral("file:///media/a.png#custom"), QStringLiteral("https://m/1.jpg"),
         QStringLiteral("file:///media/a.png")},
        {std::nullopt, QStringLiteral("https://m/#custom1.jpg#custom"), QStringLiteral("https://m/1.jpg")},
    };
    for (const Case& test : cases) {
        Game::Init init;
        init.coverURL = test.main;
        init.verticalCoverURL = test.vertical;
        const Game game(init);
        // A case with no vertical cover is labelled "none" in the failure message.
        EXPECT_EQ(posterCoverURL(game), test.expected) << test.vertical.value_or("none").toStdString();
    }
}

TEST(PosterGrid, AsManyColumnsAsFitAtTheMinimumWidenedUpToTheMaximumAndCentred)
{
    struct Case
    {
        int width;
        PosterGridLayout expected;
    };
    // Each expected layout gives the column count, the poster width and the left inset. A column
    // needs 150 plus a 32 gap, with 64 of inset in all.
    const Case cases[] = {
        // 64 of inset + 150: one column, exactly.
        {214, {1, 150, 32}},
        // Narrower than one poster: one column, as wide as there is room.
        {120, {1, 56, 32}},
        // (1000 - 64 + 32) / 182 = 5 columns of (936 - 128) / 5 = 161, the row centred.
        {1000, {5, 161, 33}},
        {788, {4, 157, 32}},
        {440, {2, 172, 32}},
        // Room for one or two but not one more: widened up to 220 and centred.
        {380, {1, 220, 80}},
        {560, {2, 220, 44}},
    };
    // At 560 wide: (560 - 64 + 32) / 182 gives 2 columns of (496 - 32) / 2 = 232, capped at 220;
    // the 24 left over is split, so the inset is 32 + 12 = 44.
    for (const Case& test : cases)
        EXPECT_EQ(posterGridLayout(test.width), test.expected) << test.width;
    // 161 * 3 / 2 = 241.5, rounded up to 242.
    EXPECT_EQ(posterGridLayout(1000).posterHeight(), 242); // 2:3, rounded up
}

TEST(PosterGrid, CollectionGamesAreTheMatchedOnesByTitleCaseIgnored)
{
    TempDir dir;
    std::unique_ptr<ModelContext> context = openLibrary(dir.filePath(QStringLiteral("default.store")));
    BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
    QList<Game*> games;
    for (const char* title : {"zelda", "Banana", "apple", "Zelda", "Éclair", "cherry"})
        games << addGame(*context, column, QString::fromLatin1(title));
    // fromLatin1 reads the source's bytes one character each, so the title is set again from a
    // QStringLiteral, which holds the accented letter.
    games[4]->setTitle(QStringLiteral("Éclair"));
    endTurn();
    // At first every game counts as matched.
    QSet<QUuid> matched;
    for (Game* game : games)
        matched << game->id();

    const auto titles = [](const QList<Game*>& list) {
        QStringList result;
        for (const Game* game : list)
            result << game->title();
        return result;
    };
    // Title comparison follows the locale, so it is pinned to US English; there "Éclair" sorts
    // between "cherry" and "zelda".
    const DefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    TitleSortKeys keys;
    // Equal titles under the comparison keep the library's order.
    EXPECT_EQ(titles(collectionGames(games, matched, keys)),
              (QStringList{"apple", "Banana", "cherry", "Éclair", "zelda", "Zelda"}));

    // A filter keeps only its games; a renamed game moves.
    matched.remove(games[1]->id());
    // Banana and the lower-case zelda drop out, and renaming Zelda to Aardvark puts it first.
    matched.remove(games[0]->id());
    games[3]->setTitle(QStringLiteral("Aardvark"));
    EXPECT_EQ(titles(collectionGames(games, matched, keys)), (QStringList{"Aardvark", "apple", "cherry", "Éclair"}));
    // An empty matched set gives no games, even though the library has six.
    EXPECT_TRUE(collectionGames(games, {}, keys).isEmpty());
}
