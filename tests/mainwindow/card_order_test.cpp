#include "mainwindow/card_order.h"
#include "model/board_column.h"
#include "model/game.h"
#include "store/model_context.h"
#include "support/default_locale.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

class CardOrder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto result = ModelContext::open(dir.filePath(QStringLiteral("default.store")));
        ASSERT_TRUE(result.context);
        context = std::move(result.context);
        column = new BoardColumn(QStringLiteral("Backlog"), 0, QStringLiteral("#5E5CE6"));
        context->insert(column);
        // In the order the column lists them; the sort must keep it for ties.
        add(QStringLiteral("banana"), 5, QDate(1998, 6, 1), QDate(2024, 1, 3));
        add(QStringLiteral("apple"), 0, std::nullopt, QDate(2024, 1, 5));
        add(QStringLiteral("Cherry"), 2, QDate(2024, 2, 1), QDate(2024, 1, 1));
        add(QStringLiteral("zelda"), 2, QDate(2010, 3, 1), QDate(2024, 1, 4));
        add(QStringLiteral("Zelda"), 9, QDate(2010, 3, 1), QDate(2024, 1, 2));
    }

    void add(const QString& title, qint64 order, std::optional<QDate> released, QDate added)
    {
        Game::Init init;
        init.title = title;
        init.order = order;
        init.dateAdded = QDateTime(added, QTime(8, 0));
        if (released)
            init.releaseDate = QDateTime(*released, QTime());
        init.column = column;
        auto* game = new Game(init);
        context->insert(game);
        byTitle.insert(title, game);
    }

    QSet<QUuid> ids(const QStringList& titles) const
    {
        QSet<QUuid> ids;
        for (const QString& title : titles)
            ids.insert(byTitle.value(title)->id());
        return ids;
    }

    QStringList order(const QSet<QUuid>& matched) const
    {
        QStringList titles;
        for (const Game* game : orderedColumnGames(*column, matched))
            titles << game->title();
        return titles;
    }

    TempDir dir;
    std::unique_ptr<ModelContext> context;
    BoardColumn* column = nullptr;
    QHash<QString, Game*> byTitle;
    const QStringList all{QStringLiteral("banana"), QStringLiteral("apple"), QStringLiteral("Cherry"),
                          QStringLiteral("zelda"), QStringLiteral("Zelda")};
};

struct OrderCase
{
    const char* sortOptionRaw;
    QStringList matched;
    QStringList expected;
};

} // namespace

TEST_F(CardOrder, EachSortOptionWithAndWithoutAFilter)
{
    const QStringList none;
    const OrderCase cases[] = {
        // Every game matched: the sort option alone; ties keep the column's list order.
        {"Custom Order", all, {"apple", "Cherry", "zelda", "banana", "Zelda"}},
        {"Name", all, {"apple", "banana", "Cherry", "zelda", "Zelda"}},
        {"Release Date", all, {"Cherry", "zelda", "Zelda", "banana", "apple"}},
        {"Date Added", all, {"apple", "zelda", "banana", "Zelda", "Cherry"}},
        // Nothing matched: the same orders.
        {"Custom Order", none, {"apple", "Cherry", "zelda", "banana", "Zelda"}},
        {"Release Date", none, {"Cherry", "zelda", "Zelda", "banana", "apple"}},
        // Some matched: those first, each group in the sort option's order.
        {"Custom Order", {"Zelda", "banana"}, {"banana", "Zelda", "apple", "Cherry", "zelda"}},
        {"Name", {"Zelda", "apple"}, {"apple", "Zelda", "banana", "Cherry", "zelda"}},
        {"Release Date", {"apple", "banana"}, {"banana", "apple", "Cherry", "zelda", "Zelda"}},
        {"Date Added", {"Cherry", "Zelda"}, {"Zelda", "Cherry", "apple", "zelda", "banana"}},
        // An unknown text (the raw values are case-sensitive) sorts as "Custom Order".
        {"", all, {"apple", "Cherry", "zelda", "banana", "Zelda"}},
        {"name", all, {"apple", "Cherry", "zelda", "banana", "Zelda"}},
    };
    for (const OrderCase& c : cases) {
        column->setSortOptionRaw(QString::fromLatin1(c.sortOptionRaw));
        EXPECT_EQ(order(ids(c.matched)), c.expected) << c.sortOptionRaw << " matched " << c.matched.size();
    }
}

// A column view keeps its sorted games between searches: a new matched set only brings
// its games forward, and after an edit of a sort field (said with `forget`) or a change
// of the column's games or sort option it sorts afresh. Always the order a fresh sort gives.
TEST_F(CardOrder, AKeptOrderAgreesWithAFreshSort)
{
    ColumnCardOrder kept;
    const auto agrees = [&](const QStringList& matched) {
        QStringList titles;
        for (const Game* game : kept.ordered(*column, ids(matched)))
            titles << game->title();
        EXPECT_EQ(titles, order(ids(matched))) << column->sortOptionRaw().toStdString();
    };
    for (SortOption option : {SortOption::Name, SortOption::ReleaseDate, SortOption::Manual}) {
        column->setSortOption(option);
        agrees(all);
        agrees({QStringLiteral("Zelda"), QStringLiteral("apple")});
        agrees({});
    }
    byTitle.value(QStringLiteral("apple"))->setOrder(99);
    kept.forget();
    agrees({QStringLiteral("apple"), QStringLiteral("banana")});
    column->setSortOption(SortOption::Name);
    byTitle.value(QStringLiteral("banana"))->setTitle(QStringLiteral("aardvark"));
    kept.forget();
    agrees(all);
    add(QStringLiteral("Abba"), 3, std::nullopt, QDate(2024, 1, 9)); // the column's games change
    agrees(all + QStringList{QStringLiteral("Abba")});
}

TEST_F(CardOrder, NameIgnoresCaseUnderEveryLocale)
{
    column->setSortOption(SortOption::Name);
    add(QStringLiteral("Éclair"), 0, std::nullopt, QDate(2024, 1, 1));
    add(QStringLiteral("eclair"), 0, std::nullopt, QDate(2024, 1, 1));
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
        const DefaultLocale scoped(locale);
        const QStringList sorted = order(ids(all + QStringList{QStringLiteral("Éclair"), QStringLiteral("eclair")}));
        EXPECT_EQ(sorted.mid(0, 3), (QStringList{"apple", "banana", "Cherry"})) << locale.name().toStdString();
        // Letter case is a tie: the list order stays.
        EXPECT_EQ(sorted.indexOf(QStringLiteral("zelda")) + 1, sorted.indexOf(QStringLiteral("Zelda")))
            << locale.name().toStdString();
        // Accents are not ignored: the plain "eclair" goes first, and the accented one
        // still sorts among the e's, under C too.
        EXPECT_EQ(sorted.indexOf(QStringLiteral("eclair")) + 1, sorted.indexOf(QStringLiteral("Éclair")))
            << locale.name().toStdString();
        EXPECT_LT(sorted.indexOf(QStringLiteral("Éclair")), sorted.indexOf(QStringLiteral("zelda")))
            << locale.name().toStdString();
    }
}

TEST_F(CardOrder, EmptyColumnAndTheComparisonAlone)
{
    auto* empty = new BoardColumn(QStringLiteral("Empty"), 1, QStringLiteral("#FFFFFF"));
    context->insert(empty);
    EXPECT_TRUE(orderedColumnGames(*empty, ids(all)).isEmpty());

    CardSortEntry a;
    a.order = 1;
    CardSortEntry b;
    b.order = 2;
    b.matched = true;
    EXPECT_FALSE(columnGameOrder(a, b, SortOption::Manual)); // matched first, whatever the order
    EXPECT_TRUE(columnGameOrder(b, a, SortOption::Manual));
    b.matched = false;
    EXPECT_TRUE(columnGameOrder(a, b, SortOption::Manual));
    b.order = 1;
    EXPECT_FALSE(columnGameOrder(a, b, SortOption::Manual)); // a tie is false both ways
    EXPECT_FALSE(columnGameOrder(b, a, SortOption::Manual));
}
