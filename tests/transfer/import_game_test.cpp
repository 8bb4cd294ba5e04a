/*
 * Tests the two steps that turn imported rows into games. remapLocalURL rewrites file references
 * so they point into a Documents folder. createGameFromImport builds a live Game from a CSV row,
 * optional lookup details and an optional search hit. The field table starts each case from
 * fullDetails and fullHit, lets the case change the row, the details or the hit, and then checks a
 * single field. The remaining tests check that each game joins the column named by its list, and
 * that its order is placed above every order already in that column.
 */
#include "transfer/import_game.h"

#include "support/column_ends.h"
#include "transfer_test_support.h"

#include <QDir>

#include <functional>

namespace {

using Details = std::optional<RAWGGameDetails>;
using Hit = std::optional<RAWGGameItem>;

// Used only to build and compare URLs. No test reads or writes this folder.
const QString kDocuments = QStringLiteral("/home/me/.local/share/Brindlemoor/Documents");

// Builds the form remapLocalURL must return, a fully encoded local file URL under kDocuments, so
// "my coveré.png" is compared in its percent-encoded form.
QString documentsURL(const QString& name)
{
    return QUrl::fromLocalFile(kDocuments + u'/' + name).toString(QUrl::FullyEncoded);
}

// A local reference is re-pointed at a plain name in Documents or dropped: nothing
// imported points anywhere else.
TEST(RemapLocalURL, PointsOnlyAtPlainNamesInDocuments)
{
    // The rename map sends taken.png to taken-2.png, which the "#custom" case below relies on.
    const ImportImageFolder folder{kDocuments, {{QStringLiteral("taken.png"), QStringLiteral("taken-2.png")}}};
    struct Case
    {
        QString given;
        std::optional<QString> expected;
    };
    const QList<Case> cases{
        {"", ""},
        {"https://images.example.com/a/c.png", "https://images.example.com/a/c.png"},
        {"file:///elsewhere/cover.png", documentsURL("cover.png")},
        {"file:///elsewhere/cover.png#custom", documentsURL("cover.png") + "#custom"},
        {"file:///a/cover#custom.png", documentsURL("cover.png")},
        {"file:///a/my%20cover%C3%A9.png", documentsURL("my coveré.png")},
        {"file:///a/100%2525.png", documentsURL("100%25.png")},
        {"file:///a/taken.png#custom", documentsURL("taken-2.png") + "#custom"},
        {"FILE:///a/x.png", documentsURL("x.png")},
        {"file:/a/x.png", documentsURL("x.png")},
        {"file:///Media/..%2f..%2fetc%2fpasswd", std::nullopt},
        {"file:///a/Media/..%2F..%2Fx.png#custom", std::nullopt},
        {"file:///a/..%5Cx.png", std::nullopt},
        {"file:///a/%2E%2E", std::nullopt},
        {"file:///a/%2e%2e/", std::nullopt},
        {"file:///a/..", std::nullopt},
        {"file:///a/dir/", std::nullopt},
        {"file://", std::nullopt},
        {"File:relative.png", documentsURL("relative.png")},
    };
    // The loop applies the same two checks to every re-pointed result, beyond its exact expected
    // value.
    for (const Case& c : cases) {
        const auto result = remapLocalURL(c.given, folder);
        EXPECT_EQ(result, c.expected) << c.given.toStdString();
        // Whatever was re-pointed names a file directly inside Documents.
        if (result && result != c.given) {
            // The fragment is removed so that toLocalFile sees only the file name.
            QString text = *result;
            text.remove(QStringLiteral("#custom"));
            EXPECT_EQ(QFileInfo(QUrl(text).toLocalFile()).path(), kDocuments) << text.toStdString();
            // Written fully encoded, so the export and the media store, which read
            // strictly, see the file.
            EXPECT_TRUE(QUrl(text, QUrl::StrictMode).isValid()) << text.toStdString();
        }
    }
    // With no Documents folder, local references are dropped while web references are still kept.
    EXPECT_EQ(remapLocalURL(QStringLiteral("file:///a/c.png"), ImportImageFolder{}), std::nullopt)
        << "no Documents folder: nowhere to point";
    EXPECT_EQ(remapLocalURL(QStringLiteral("https://a.example/c.png"), ImportImageFolder{}),
              QStringLiteral("https://a.example/c.png"));
}

// The details and first hit of a lookup that found everything.
RAWGGameDetails fullDetails()
{
    // Each field holds a value that differs from fullHit, so every expectation shows which source
    // supplied it.
    RAWGGameDetails d;
    d.id = 3498;
    d.name = QStringLiteral("Details Name");
    d.backgroundImage = QStringLiteral("https://media.example.com/details.jpg");
    d.metacritic = 90;
    d.platforms = QList<PlatformContainer>{{{QStringLiteral("PC")}}, {{QStringLiteral("Switch")}}};
    d.genres = QList<RAWGGenre>{{QStringLiteral("RPG")}};
    d.descriptionRaw = QStringLiteral("From the details.");
    d.released = QStringLiteral("2017-03-03");
    d.playtime = 40;
    d.developers = QList<RAWGCompany>{{QStringLiteral("Dev A")}, {QStringLiteral("Dev B")}};
    d.publishers = QList<RAWGCompany>{{QStringLiteral("Pub")}};
    d.esrbRating = RAWGESRBRating{QStringLiteral("Teen")};
    d.gameModesList = QStringList{QStringLiteral("Single player"), QStringLiteral("Co-op")};
    d.franchiseList = QStringList{QStringLiteral("Saga")};
    return d;
}

// Its id and other values differ from fullDetails, so a result such as -74 can only come from the
// hit.
RAWGGameItem fullHit()
{
    RAWGGameItem s;
    s.id = -74;
    s.name = QStringLiteral("Hit Name");
    s.backgroundImage = QStringLiteral("https://media.example.com/hit.jpg");
    s.metacritic = 70;
    s.platforms = QList<PlatformContainer>{{{QStringLiteral("Hit Platform")}}};
    s.genres = QList<RAWGGenre>{{QStringLiteral("Hit Genre")}};
    s.released = QStringLiteral("1999-09-09");
    s.playtime = 12;
    return s;
}

// One row of the field table. name labels failures, setUp edits the row, details and hit (and may
// reset the optionals), and field names the value compared with expected.
struct FieldCase
{
    const char* name;
    std::function<void(CSVGameItem&, Details&, Hit&)> setUp;
    Game::Field field;
    QVariant expected;
};

TEST(GameFromImport, RowValuesWinAndTheLookupFillsTheGaps)
{
    using F = Game::Field;
    // A fixed now is passed to createGameFromImport, so "date added now" can compare exactly.
    const QDateTime now(QDate(2024, 5, 6), QTime(7, 8, 9));
    const QDateTime rowDate(QDate(2001, 2, 3), QTime(4, 5, 6));
    // Clears both lookups, so the game is made from the row alone.
    const auto noLookup = [](CSVGameItem&, Details& d, Hit& s) { d.reset(), s.reset(); };
    // The rules shown by the table are as follows. The row wins whenever it has a value, even an
    // empty one. The id comes from the row or the hit, never from the details. For cover and
    // genres, present details replace the hit even when they lack that value. Score, release and
    // hours fall through from details to hit one field at a time. A zero playtime counts as none
    // and does not fall to the hit. A "Custom" or empty platform is replaced by the details'
    // platforms, joined with ", ".
    const QList<FieldCase> cases{
        {"id from the row", [](CSVGameItem& r, Details&, Hit&) { r.rawgID = 5; }, F::RawgID, qint64(5)},
        {"id from the hit", [](CSVGameItem&, Details&, Hit&) {}, F::RawgID, qint64(-74)},
        {"the details' id is not used", [](CSVGameItem&, Details&, Hit& s) { s.reset(); }, F::RawgID, QVariant()},
        {"title untrimmed", [](CSVGameItem& r, Details&, Hit&) { r.title = " Halo "; }, F::Title, " Halo "},
        {"empty cover is a cover", [](CSVGameItem& r, Details&, Hit&) { r.coverURL = ""; }, F::CoverURL, ""},
        {"cover from the details", [](CSVGameItem&, Details&, Hit&) {}, F::CoverURL, "https://media.example.com/details.jpg"},
        {"details without picture beat the hit", [](CSVGameItem&, Details& d, Hit&) { d->backgroundImage.reset(); },
         F::CoverURL, ""},
        {"cover from the hit", [](CSVGameItem&, Details& d, Hit&) { d.reset(); }, F::CoverURL,
         "https://media.example.com/hit.jpg"},
        {"no cover at all", noLookup, F::CoverURL, ""},
        {"local cover re-pointed",
         [](CSVGameItem& r, Details&, Hit&) { r.coverURL = "file:///Users/x/Media/c.png#custom"; }, F::CoverURL,
         documentsURL("c.png") + "#custom"},
        {"web cover kept", [](CSVGameItem& r, Details&, Hit&) { r.coverURL = "https://a.example/c.png#custom"; },
         F::CoverURL, "https://a.example/c.png#custom"},
        {"cover pointing outside dropped",
         [](CSVGameItem& r, Details&, Hit&) { r.coverURL = "file:///Media/..%2f..%2fetc%2fpasswd#custom"; }, F::CoverURL, ""},
        {"vertical cover pointing outside dropped",
         [](CSVGameItem& r, Details&, Hit&) { r.verticalCoverURL = "file:///a/%2e%2e"; }, F::VerticalCoverURL, ""},
        {"vertical cover absent stays absent", [](CSVGameItem&, Details&, Hit&) {}, F::VerticalCoverURL, QVariant()},
        {"vertical cover re-pointed", [](CSVGameItem& r, Details&, Hit&) { r.verticalCoverURL = "file:///x/v.png"; },
         F::VerticalCoverURL, documentsURL("v.png")},
        {"notes default", [](CSVGameItem&, Details&, Hit&) {}, F::PersonalNotes, ""},
        {"empty about kept", [](CSVGameItem& r, Details&, Hit&) { r.aboutGame = ""; }, F::AboutGame, ""},
        {"about from the details", [](CSVGameItem&, Details&, Hit&) {}, F::AboutGame, "From the details."},
        {"about without details", noLookup, F::AboutGame, ""},
        {"score from the row", [](CSVGameItem& r, Details&, Hit&) { r.metascore = 80; }, F::Metascore, qint64(80)},
        {"score from the details", [](CSVGameItem&, Details&, Hit&) {}, F::Metascore, qint64(90)},
        {"score from the hit", [](CSVGameItem&, Details& d, Hit&) { d->metacritic.reset(); }, F::Metascore, qint64(70)},
        {"no score", noLookup, F::Metascore, QVariant()},
        {"Custom platform replaced", [](CSVGameItem& r, Details&, Hit&) { r.platform = "Custom"; }, F::Platforms,
         "PC, Switch"},
        {"empty platform replaced", [](CSVGameItem& r, Details&, Hit&) { r.platform = ""; }, F::Platforms, "PC, Switch"},
        {"real platform kept", [](CSVGameItem& r, Details&, Hit&) { r.platform = "PC"; }, F::Platforms, "PC"},
        {"Custom kept without details",
         [](CSVGameItem& r, Details& d, Hit&) { r.platform = "Custom", d.reset(); }, F::Platforms, "Custom"},
        {"empty genres kept", [](CSVGameItem& r, Details&, Hit&) { r.genres = ""; }, F::Genres, ""},
        {"genres from the details", [](CSVGameItem&, Details&, Hit&) {}, F::Genres, "RPG"},
        {"details without genres beat the hit", [](CSVGameItem&, Details& d, Hit&) { d->genres.reset(); }, F::Genres, ""},
        {"genres from the hit", [](CSVGameItem&, Details& d, Hit&) { d.reset(); }, F::Genres, "Hit Genre"},
        {"developers joined", [](CSVGameItem&, Details&, Hit&) {}, F::Developer, "Dev A, Dev B"},
        {"developer from the row", [](CSVGameItem& r, Details&, Hit&) { r.developer = "Mine"; }, F::Developer, "Mine"},
        {"no developer", noLookup, F::Developer, ""},
        {"publisher", [](CSVGameItem&, Details&, Hit&) {}, F::Publisher, "Pub"},
        {"age rating", [](CSVGameItem&, Details&, Hit&) {}, F::AgeRating, "Teen"},
        {"no age rating", [](CSVGameItem&, Details& d, Hit&) { d->esrbRating.reset(); }, F::AgeRating, ""},
        {"modes joined", [](CSVGameItem&, Details&, Hit&) {}, F::GameModes, "Single player, Co-op"},
        {"franchise", [](CSVGameItem&, Details&, Hit&) {}, F::Franchise, "Saga"},
        {"rating unchecked", [](CSVGameItem& r, Details&, Hit&) { r.myRating = 250; }, F::MyRating, qint64(250)},
        {"rating default", [](CSVGameItem&, Details&, Hit&) {}, F::MyRating, qint64(0)},
        {"date added from the row", [&](CSVGameItem& r, Details&, Hit&) { r.dateAdded = rowDate; }, F::DateAdded, rowDate},
        {"date added now", [](CSVGameItem&, Details&, Hit&) {}, F::DateAdded, now},
        {"release from the row", [&](CSVGameItem& r, Details&, Hit&) { r.releaseDate = rowDate; }, F::ReleaseDate, rowDate},
        {"release from the details", [](CSVGameItem&, Details&, Hit&) {}, F::ReleaseDate, QDate(2017, 3, 3).startOfDay()},
        {"release from the hit", [](CSVGameItem&, Details& d, Hit&) { d->released.reset(); }, F::ReleaseDate,
         QDate(1999, 9, 9).startOfDay()},
        {"release that does not parse", [](CSVGameItem&, Details& d, Hit&) { d->released = "soon"; }, F::ReleaseDate,
         QVariant()},
        {"hours from the row", [](CSVGameItem& r, Details&, Hit&) { r.timeToBeat = 5.5; }, F::TimeToBeat, 5.5},
        {"hours from the details", [](CSVGameItem&, Details&, Hit&) {}, F::TimeToBeat, 40.0},
        {"zero hours are none", [](CSVGameItem&, Details& d, Hit&) { d->playtime = 0; }, F::TimeToBeat, QVariant()},
        {"hours from the hit", [](CSVGameItem&, Details& d, Hit&) { d->playtime.reset(); }, F::TimeToBeat, 12.0},
        {"price from the row", [](CSVGameItem& r, Details&, Hit&) { r.purchasePrice = 0.0; }, F::PurchasePrice, 0.0},
        {"no price", [](CSVGameItem&, Details&, Hit&) {}, F::PurchasePrice, QVariant()},
        {"main lock false", [](CSVGameItem&, Details&, Hit&) {}, F::IsCustomMainCoverLockedRaw, false},
        {"vertical lock false", [](CSVGameItem&, Details&, Hit&) {}, F::IsCustomVerticalCoverLockedRaw, false},
        {"sort index", [](CSVGameItem&, Details&, Hit&) {}, F::SortIndex, qint64(999)},
        {"custom covers re-pointed one by one",
         [](CSVGameItem& r, Details&, Hit&) {
             // Entries are remapped one by one: the local one is re-pointed and the web one kept,
             // and four entries give three.
             r.customCovers = QStringList{"file:///a/one.png#custom", "https://web.example/x.jpg", "file:///a/..%2Fup.png", ""};
         },
         F::CustomCovers, QStringList{documentsURL("one.png") + "#custom", "https://web.example/x.jpg", ""}},
        {"absent list is empty", [](CSVGameItem&, Details&, Hit&) {}, F::CustomMemories, QStringList()},
        {"vertical list", [](CSVGameItem& r, Details&, Hit&) { r.customVerticalCovers = QStringList{"file:///v/w.jpg"}; },
         F::CustomVerticalCovers, QStringList{documentsURL("w.jpg")}},
    };
    // Each case gets a new library, so columns and orders from one case never reach the next.
    for (const FieldCase& c : cases) {
        TempDir dir;
        auto context = openLibrary(dir);
        CSVGameItem row;
        row.title = QStringLiteral("Row");
        // A "Custom" platform by default lets the details' platforms show through unless a case
        // sets one.
        row.platform = QStringLiteral("Custom");
        row.list = QStringLiteral("Wishlist");
        Details details = fullDetails();
        Hit hit = fullHit();
        c.setUp(row, details, hit);

        // The Documents folder has an empty rename map, so re-pointed names keep their own file
        // name.
        Game* game = createGameFromImport(*context, ImportImageFolder{kDocuments, {}}, row, details, hit, now);
        ASSERT_NE(game, nullptr) << c.name;
        EXPECT_TRUE(game->isLive()) << c.name;
        EXPECT_EQ(game->value(c.field), c.expected) << c.name;
    }
}

TEST(GameFromImport, GamesJoinTheirColumnInRunOrder)
{
    TempDir dir;
    auto context = openLibrary(dir);
    // The list "Backlog" later joins this column named "PC Backlog", and its existing game at
    // order 7 sets where the next game goes.
    BoardColumn* backlog = addColumn(*context, QStringLiteral("PC Backlog"), 0);
    addGame(*context, backlog, QStringLiteral("Already there"), 7);

    QList<Game*> made;
    for (const QString& list : {QStringLiteral("Retro"), QStringLiteral("Backlog"), QStringLiteral("Retro"),
                                QStringLiteral("RETRO")}) {
        CSVGameItem row;
        row.title = list;
        row.list = list;
        // No image folder and no lookup are given, so only the list decides the column.
        made << createGameFromImport(*context, ImportImageFolder{}, row, std::nullopt, std::nullopt);
    }
    EXPECT_EQ(made[0]->column()->name(), QStringLiteral("Retro"));
    EXPECT_EQ(made[1]->column(), backlog);
    EXPECT_EQ(made[1]->order(), 8) << "after the highest position there, not at the column's game count";
    EXPECT_EQ(made[2]->column(), made[0]->column());
    // "RETRO" joins the column that "Retro" created, so list names are matched without regard to
    // case.
    EXPECT_EQ(made[3]->column(), made[0]->column());
    // The three games of the new column take orders 0, 1 and 2 in run order.
    EXPECT_EQ((QList<qint64>{made[0]->order(), made[2]->order(), made[3]->order()}), (QList<qint64>{0, 1, 2}));
    // Rows with the same title and list still become separate games.
    EXPECT_NE(made[0]->id(), made[2]->id());
}

// Orders have gaps where cards left: the games of a run go above every order of their
// column, one after the other, not to the column's count, which another card may hold.
TEST(GameFromImport, GamesGoAfterEveryGameOfTheirColumnWhateverItsGaps)
{
    // Each case from the support header gives existing orders with gaps and madeIn, the order the
    // first new game must get.
    for (const ColumnEndCase& c : columnEndCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto context = openLibrary(dir);
        BoardColumn* backlog = addColumn(*context, QStringLiteral("Backlog"), 0);
        fillColumn(*context, backlog, c.orders);
        QList<qint64> orders;
        Game* last = nullptr;
        for (const QString& title : {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")}) {
            CSVGameItem row;
            row.title = title;
            row.list = QStringLiteral("Backlog");
            last = createGameFromImport(*context, ImportImageFolder{}, row, std::nullopt, std::nullopt);
            orders << last->order();
        }
        // The three games take consecutive orders from madeIn, in the order they were made.
        EXPECT_EQ(orders, (QList<qint64>{c.madeIn, c.madeIn + 1, c.madeIn + 2}));
        EXPECT_TRUE(isAtColumnEnd(*last));
    }
}

} // namespace
