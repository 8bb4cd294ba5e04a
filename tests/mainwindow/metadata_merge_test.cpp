/*
 * Checks mergeMetadata, which folds service answers into a game's stored metadata, and
 * timeToBeatEstimate, which combines two playtime figures. Small builders make service records and
 * games. fromDetails is the game expected when a blank game meets detailsAnswers, and most
 * expectations are copies of it edited through `with`. Each table of MergeCase rows goes through
 * expectMerges, which merges and compares whole games, naming the failing row. The tables pin the
 * rules: unlocked covers follow web images from the answers, other fields fill only where blank,
 * and a search hit re-links the game's id.
 */
#include "mainwindow/metadata_merge.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Wraps each name in a platform record so rows can list platforms as plain strings; an empty name
// list gives an empty list.
QList<PlatformContainer> platforms(const QStringList& names)
{
    QList<PlatformContainer> list;
    for (const QString& name : names)
        list.append(PlatformContainer{PlatformInfo{name}});
    return list;
}

// Same wrapping as platforms, for genres; companies below does it for developers and publishers.
QList<RAWGGenre> genres(const QStringList& names)
{
    QList<RAWGGenre> list;
    for (const QString& name : names)
        list.append(RAWGGenre{name});
    return list;
}

QList<RAWGCompany> companies(const QStringList& names)
{
    QList<RAWGCompany> list;
    for (const QString& name : names)
        list.append(RAWGCompany{name});
    return list;
}

// A full details answer with every optional field set, so merging it into a blank game gives
// fromDetails; rows reset single fields to test what happens when one is absent.
RAWGGameDetails details()
{
    RAWGGameDetails d;
    d.id = 3498;
    d.name = "Grand Theft Auto V";
    d.backgroundImage = "https://media.example/gta.jpg";
    d.metacritic = 97;
    d.platforms = platforms({"PC", "PlayStation 5"});
    d.genres = genres({"Action", "Adventure"});
    d.descriptionRaw = "Los Santos.";
    d.released = "2013-09-17";
    d.playtime = 10;
    d.developers = companies({"Rockstar North"});
    d.publishers = companies({"Rockstar Games"});
    d.esrbRating = RAWGESRBRating{"Mature"};
    d.gameModesList = QStringList{"Single player", "Multiplayer"};
    d.franchiseList = QStringList{"Grand Theft Auto"};
    return d;
}

// A search hit that differs from hitDetails in name, image, score, platforms, genres and playtime,
// so each expectation shows which source a merged field came from. Its id matches hitDetails and
// differs from filledGame's 3498, so the re-link row can see rawgID change.
RAWGGameItem hit()
{
    RAWGGameItem h;
    h.id = -74;
    h.name = "Halo";
    h.backgroundImage = "https://media.example/halo-hit.jpg";
    h.metacritic = 80;
    h.platforms = platforms({"Xbox"});
    h.genres = genres({"Shooter"});
    h.released = "2001-11-15";
    h.playtime = 6;
    return h;
}

RAWGGameDetails hitDetails()
{
    RAWGGameDetails d;
    d.id = -74;
    d.name = "Halo: Combat Evolved";
    d.backgroundImage = "https://media.example/halo-details.jpg";
    d.metacritic = 97;
    d.platforms = platforms({"Xbox One"});
    d.genres = genres({"FPS"});
    d.descriptionRaw = "Ring world.";
    d.released = "2001-11-15";
    d.playtime = 8;
    d.developers = companies({"Bungie"});
    d.publishers = companies({"Microsoft"});
    d.esrbRating = RAWGESRBRating{"Mature 17+"};
    d.gameModesList = QStringList{"Single player"};
    d.franchiseList = QStringList{"Halo"};
    return d;
}

// Hours is the second playtime figure; with details playtime 10 it averages to the 15 in
// fromDetails.
constexpr double Hours = 20;
const QString VerticalCover = "https://images.example/t_cover_big/co1.jpg";

// Answers from a direct details lookup, with no search hit.
MetadataAnswers detailsAnswers()
{
    return MetadataAnswers{details(), Hours, VerticalCover, std::nullopt};
}

// Answers from a search: no direct details, only the hit and its details if they were found.
MetadataAnswers searchAnswers(std::optional<RAWGGameDetails> foundDetails)
{
    return MetadataAnswers{std::nullopt, Hours, VerticalCover, MetadataSearchHit{hit(), std::move(foundDetails)}};
}

// A game with nothing filled in.
GameMetadata blankGame()
{
    return GameMetadata{};
}

// A game the user filled in completely.
GameMetadata filledGame()
{
    // Every text is non-blank, metascore is set and timeToBeat is nonzero, so a merge with
    // unlocked covers may change only the two covers.
    return GameMetadata{3498,
                        "https://old.example/cover.jpg",
                        "https://old.example/vertical.jpg",
                        55,
                        "Switch",
                        "Puzzle",
                        "Dev",
                        "Pub",
                        "E",
                        "Co-op",
                        "Series",
                        "Mine.",
                        QDate(2020, 1, 1).startOfDay(),
                        12};
}

QDateTime day(int year, int month, int d)
{
    return QDate(year, month, d).startOfDay();
}

// A blank game after merging `detailsAnswers`.
GameMetadata fromDetails()
{
    // rawgID stays missing because a direct details answer does not set it. Lists are joined with
    // ", ", the release string becomes the start of that day, and 15 is the mean of playtime 10
    // and Hours 20.
    return GameMetadata{std::nullopt,
                        "https://media.example/gta.jpg",
                        VerticalCover,
                        97,
                        "PC, PlayStation 5",
                        "Action, Adventure",
                        "Rockstar North",
                        "Rockstar Games",
                        "Mature",
                        "Single player, Multiplayer",
                        "Grand Theft Auto",
                        "Los Santos.",
                        day(2013, 9, 17),
                        15}; // playtime 10 and 20 hours
}

// A copy of the value with an edit.
template <class Value, class Edit>
Value with(Value value, Edit edit)
{
    // value is a by-value parameter, so the edit changes a copy and the caller's base game stays
    // intact for later rows.
    edit(value);
    return value;
}

// One table row: name labels failures, game, locks and answers are the merge inputs, and expected
// is the whole merged game.
struct MergeCase
{
    const char* name;
    GameMetadata game;
    CoverLocks locks;
    MetadataAnswers answers;
    GameMetadata expected;
};

// hitGenres applies to every row of one call, so rows that need another mode need a separate call,
// as at the end of SearchHit.
void expectMerges(const QList<MergeCase>& cases, HitGenresWithoutDetails hitGenres = HitGenresWithoutDetails::HitGenres)
{
    for (const MergeCase& c : cases) {
        const GameMetadata merged = mergeMetadata(c.game, c.locks, c.answers, hitGenres);
        EXPECT_EQ(merged, c.expected) << c.name;
    }
}

TEST(MetadataMerge, Covers)
{
    // Both covers are set, so each row shows whether the answer replaced or kept them.
    const GameMetadata covered = with(blankGame(), [](GameMetadata& g) {
        g.coverURL = "https://old.example/cover.jpg";
        g.verticalCoverURL = "https://old.example/vertical.jpg";
    });
    // Builds the fromDetails game with only its two covers swapped, since the other fields fill
    // the same way in every row here.
    const auto covers = [](const char* main, std::optional<QString> vertical) {
        return with(fromDetails(), [&](GameMetadata& g) {
            g.coverURL = main;
            g.verticalCoverURL = vertical;
        });
    };
    expectMerges({
        {"unlocked covers follow the services", covered, {}, detailsAnswers(),
         covers("https://media.example/gta.jpg", VerticalCover)},
        {"locked covers stay", covered, {true, true}, detailsAnswers(),
         covers("https://old.example/cover.jpg", "https://old.example/vertical.jpg")},
        {"no service image never empties a cover", covered, {},
         with(detailsAnswers(), [](MetadataAnswers& a) {
             // With no image from either source, the old covers are kept rather than cleared.
             a.details->backgroundImage.reset();
             a.verticalCover.reset();
         }),
         covers("https://old.example/cover.jpg", "https://old.example/vertical.jpg")},
        {"an empty vertical answer changes nothing", covered, {},
         with(detailsAnswers(), [](MetadataAnswers& a) { a.verticalCover = ""; }),
         covers("https://media.example/gta.jpg", "https://old.example/vertical.jpg")},
        {"only web images are taken", covered, {},
         with(detailsAnswers(), [](MetadataAnswers& a) {
             // A file URL and a non-web scheme are both refused, so the old covers are kept.
             a.details->backgroundImage = "file:///etc/passwd";
             a.verticalCover = "javascript:alert(1)";
         }),
         covers("https://old.example/cover.jpg", "https://old.example/vertical.jpg")},
        {"a game without covers gets them", blankGame(), {}, detailsAnswers(), fromDetails()},
    });
}

TEST(MetadataMerge, FieldsAreFilledOnlyWhereMissing)
{
    // Shorthand for a fromDetails copy with one field edited, used where the game's own value
    // wins.
    const auto merged = [](auto edit) { return with(fromDetails(), edit); };
    expectMerges({
        {"a filled game keeps everything but its covers", filledGame(), {}, detailsAnswers(),
         with(filledGame(), [](GameMetadata& g) {
             g.coverURL = "https://media.example/gta.jpg";
             g.verticalCoverURL = VerticalCover;
         })},
        {"Custom platforms in any case are a placeholder",
         with(blankGame(), [](GameMetadata& g) { g.platforms = "cUSTOM"; }), {}, detailsAnswers(), fromDetails()},
        {"Custom among other platforms is kept",
         with(blankGame(), [](GameMetadata& g) { g.platforms = "Custom, PC"; }), {}, detailsAnswers(),
         merged([](GameMetadata& g) { g.platforms = "Custom, PC"; })},
        {"platforms of spaces are not empty",
         with(blankGame(), [](GameMetadata& g) { g.platforms = "   "; }), {}, detailsAnswers(),
         merged([](GameMetadata& g) { g.platforms = "   "; })},
        {"blank texts are replaced", with(blankGame(), [](GameMetadata& g) {
             // Whitespace-only texts count as blank and are replaced, unlike the platforms row
             // above, where spaces are kept.
             g.genres = "  ";
             g.developer = "\n";
             g.aboutGame = " \t\n ";
         }),
         {}, detailsAnswers(), fromDetails()},
        {"metascore 0 is a score", with(blankGame(), [](GameMetadata& g) { g.metascore = 0; }), {}, detailsAnswers(),
         merged([](GameMetadata& g) { g.metascore = 0; })},
        {"no score stays missing", blankGame(), {},
         with(detailsAnswers(), [](MetadataAnswers& a) { a.details->metacritic.reset(); }),
         merged([](GameMetadata& g) { g.metascore.reset(); })},
        {"timeToBeat 0 counts as missing", with(blankGame(), [](GameMetadata& g) { g.timeToBeat = 0; }), {},
         detailsAnswers(), fromDetails()},
        {"timeToBeat 0 without an estimate becomes missing",
         with(blankGame(), [](GameMetadata& g) { g.timeToBeat = 0; }), {},
         with(detailsAnswers(), [](MetadataAnswers& a) {
             // With neither playtime nor hours, a stored 0 becomes missing rather than staying 0.
             a.details->playtime.reset();
             a.hours.reset();
         }),
         merged([](GameMetadata& g) { g.timeToBeat.reset(); })},
        {"an unreadable release date leaves it missing", blankGame(), {},
         with(detailsAnswers(), [](MetadataAnswers& a) { a.details->released = "17/09/2013"; }),
         merged([](GameMetadata& g) { g.releaseDate.reset(); })},
        {"absent lists give empty texts", blankGame(), {},
         with(detailsAnswers(), [](MetadataAnswers& a) {
             // Absent lists and texts in the answer give empty strings, while an absent score or
             // date stays missing.
             a.details->genres.reset();
             a.details->esrbRating.reset();
             a.details->gameModesList.reset();
             a.details->descriptionRaw.reset();
         }),
         merged([](GameMetadata& g) {
             g.genres = "";
             g.ageRating = "";
             g.gameModes = "";
             g.aboutGame = "";
         })},
    });
}

TEST(MetadataMerge, SearchHit)
{
    // With details found, the cover, score and platforms still come from the hit, while genres and
    // the remaining texts come from its details. 14 is the mean of the details' playtime 8 and 20
    // hours.
    const GameMetadata fromHitWithDetails{-74,
                                          "https://media.example/halo-hit.jpg", // the hit's, not its details'
                                          VerticalCover,
                                          80,     // the hit's score
                                          "Xbox", // the hit's platforms
                                          "FPS",
                                          "Bungie",
                                          "Microsoft",
                                          "Mature 17+",
                                          "Single player",
                                          "Halo",
                                          "Ring world.",
                                          day(2001, 11, 15),
                                          14}; // the details' playtime 8 and 20 hours
    // Without details, only the hit's own fields fill in. Texts it lacks become empty strings, the
    // date stays missing, and 13 is the mean of playtime 6 and 20.
    const GameMetadata fromHitAlone{-74,  "https://media.example/halo-hit.jpg",
                                    VerticalCover, 80,
                                    "Xbox", "Shooter",
                                    "",   "",
                                    "",   "",
                                    "",   "",
                                    std::nullopt, // the hit's own date is not used
                                    13};          // the hit's playtime 6 and 20 hours
    expectMerges({
        {"with the hit's details", blankGame(), {}, searchAnswers(hitDetails()), fromHitWithDetails},
        {"the hit's playtime when its details have none", blankGame(), {},
         searchAnswers(with(hitDetails(), [](RAWGGameDetails& d) { d.playtime.reset(); })),
         with(fromHitWithDetails, [](GameMetadata& g) { g.timeToBeat = 13; })},
        {"without the hit's details", with(blankGame(), [](GameMetadata& g) { g.developer = "  "; }), {},
         searchAnswers(std::nullopt), fromHitAlone},
        {"re-linked even when the game had an id", filledGame(), {}, searchAnswers(hitDetails()),
         with(filledGame(), [](GameMetadata& g) {
             // The hit's id replaces the game's 3498, although filled fields are otherwise kept.
             g.rawgID = -74;
             g.coverURL = "https://media.example/halo-hit.jpg";
             g.verticalCoverURL = VerticalCover;
         })},
        {"no details and no hit: given up but for the vertical cover", filledGame(), {},
         MetadataAnswers{std::nullopt, Hours, VerticalCover, std::nullopt},
         with(filledGame(), [](GameMetadata& g) { g.verticalCoverURL = VerticalCover; })},
    });

    // In Empty mode the hit's genres are dropped when no details came back, so this row runs in
    // its own call.
    expectMerges({{"the inspector leaves genres empty without the hit's details", blankGame(), {},
                   searchAnswers(std::nullopt), with(fromHitAlone, [](GameMetadata& g) { g.genres = ""; })}},
                 HitGenresWithoutDetails::Empty);
}

TEST(MetadataMerge, TimeToBeatEstimate)
{
    struct Case
    {
        // The playtime input; zero, negative and missing values are all treated as having no
        // playtime.
        std::optional<qint64> playtime;
        std::optional<double> hours;
        std::optional<double> estimate;
    };
    // Worked cases: 10 with 20 averages to 15. When only one figure is usable, it is returned as
    // it is. Playtime 0 or -3 counts as absent, so {0, 20} gives 20 and {-3, 4.5} gives 4.5. No
    // usable figure gives no estimate.
    const QList<Case> cases{
        {10, 20, 15}, {10, std::nullopt, 10}, {1, std::nullopt, 1},           {0, 20, 20},
        {-3, 4.5, 4.5}, {std::nullopt, 12.5, 12.5}, {std::nullopt, std::nullopt, std::nullopt}, {0, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // value_or(-99) only labels missing inputs in the failure message.
        EXPECT_EQ(timeToBeatEstimate(c.playtime, c.hours), c.estimate)
            << "playtime " << c.playtime.value_or(-99) << " hours " << c.hours.value_or(-99);
    }
}

} // namespace
