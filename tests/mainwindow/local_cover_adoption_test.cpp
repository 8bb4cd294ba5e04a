/*
 * Checks adoptLocalCovers, which looks at each game's main cover and vertical cover. When a
 * cover's text is a file URL, it makes sure the matching custom cover list holds it and sets that
 * cover's lock to true. An entry that already names the same file, as the given
 * CustomMediaResolver reports it, is kept in place; otherwise the cover text is appended
 * unchanged, suffix included. Covers with other schemes leave both list and lock alone. The test
 * resolver records each text it is asked about, which shows how far matching goes. A background
 * variant resolves away from this thread and hands its changes to a receiver, and its end state is
 * compared with a run on this thread.
 */
#include "mainwindow/local_cover_adoption.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

// Covers are written under Docs, and the media-folder resolver maps them under Media, so the
// prefix tells a resolved text from an unresolved one.
const QString Docs = QStringLiteral("file:///docs/");
const QString Media = QStringLiteral("file:///media/");

// Maps every "file://" text to the media file of the same name, as the media store
// does, and records what it was asked.
struct MediaFolderResolver
{
    QStringList* asked;
    QString operator()(const QString& stored) const
    {
        asked->append(stored);
        QString text = stored;
        // The suffix is noted and removed before the scheme test, then put back on the mapped
        // text.
        const bool custom = text.endsWith(QLatin1String("#custom"));
        text.remove(QLatin1String("#custom"));
        // Texts that are not file URLs come back unchanged, suffix included.
        if (!text.startsWith(QLatin1String("file://")))
            return stored;
        // section(-1) keeps the text after the last slash, so the Docs text for a.png with the
        // suffix resolves to Media plus a.png and the suffix.
        return Media + text.section(QLatin1Char('/'), -1) + (custom ? QStringLiteral("#custom") : QString());
    }
};

struct AdoptionCase
{
    const char* name;
    QString cover;
    QStringList customCovers;
    // The raw lock the cover starts with, which may be unset.
    std::optional<bool> lock;
    bool mediaFolder; // the media store's resolver, or the stand-in without a media folder
    // The custom list after adoption, in order.
    QStringList expectedCovers;
    std::optional<bool> expectedLock;
};

// By name: gtest would otherwise print the raw bytes, padding and all.
void PrintTo(const AdoptionCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class LocalCoverAdoptionTest : public ::testing::TestWithParam<AdoptionCase>
{
protected:
    void SetUp() override
    {
        context = openLibrary(store.filePath(QStringLiteral("default.store")));
        column = addColumn(*context, QStringLiteral("Backlog"));
    }

    TempDir store;
    std::unique_ptr<ModelContext> context;
    BoardColumn* column = nullptr;
    QStringList asked;
};

} // namespace

TEST_P(LocalCoverAdoptionTest, ListsAndLocksLocalCovers)
{
    const AdoptionCase& c = GetParam();
    // Each case runs twice on a new game, once on the main cover and once on the vertical one,
    // with the other cover left empty.
    for (const bool vertical : {false, true}) {
        Game* game = addGame(*context, column, QString::fromLatin1(c.name));
        if (vertical) {
            game->setVerticalCoverURL(c.cover);
            game->setCustomVerticalCovers(c.customCovers);
            game->setIsCustomVerticalCoverLockedRaw(c.lock);
        } else {
            game->setCoverURL(c.cover);
            game->setCustomCovers(c.customCovers);
            game->setIsCustomMainCoverLockedRaw(c.lock);
        }
        // A memory with a file URL shows that adoption changes only the cover lists.
        game->setCustomMemories({Docs + QStringLiteral("memory.png")});

        // Either the recording media-folder resolver or resolveWithoutMediaFolder, as the case
        // asks.
        const CustomMediaResolver resolve =
            c.mediaFolder ? CustomMediaResolver(MediaFolderResolver{&asked}) : resolveWithoutMediaFolder;
        adoptLocalCovers({game}, resolve);

        SCOPED_TRACE(vertical ? "vertical cover" : "main cover");
        EXPECT_EQ(vertical ? game->customVerticalCovers() : game->customCovers(), c.expectedCovers);
        EXPECT_EQ(vertical ? game->isCustomVerticalCoverLockedRaw() : game->isCustomMainCoverLockedRaw(),
                  c.expectedLock);
        // The other cover, which has no local file, and the memories are left alone.
        EXPECT_TRUE(vertical ? game->customCovers().isEmpty() : game->customVerticalCovers().isEmpty());
        // The untouched lock of a new game reads false rather than unset, and adoption leaves it
        // that way.
        EXPECT_EQ(vertical ? game->isCustomMainCoverLockedRaw() : game->isCustomVerticalCoverLockedRaw(), false);
        EXPECT_EQ(game->customMemories(), QStringList{Docs + QStringLiteral("memory.png")});
    }
}

// A local cover with no matching entry is appended as written and locked, and a matching entry
// keeps the list while even a false lock becomes true. With a media folder, texts naming the same
// media file match with or without the suffix. Without one, texts must match apart from the
// suffix, so another folder means a new entry. A remote cover keeps its list and lock, with or
// without a suffix. Each instance is named after its case, so names must stay unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalCoverAdoptionTest,
    ::testing::Values(
        AdoptionCase{"LocalCoverWithSuffixIsAppendedAsItIs", Docs + QStringLiteral("a.png#custom"), {}, std::nullopt,
                     true, {Docs + QStringLiteral("a.png#custom")}, true},
        AdoptionCase{"EntryNamingTheSameMediaFileMatches", Docs + QStringLiteral("a.png#custom"),
                     {Media + QStringLiteral("a.png")}, false, true, {Media + QStringLiteral("a.png")}, true},
        AdoptionCase{"EntryWithAnotherNameDoesNotMatch", Docs + QStringLiteral("a.png"),
                     {Media + QStringLiteral("b.png")}, true, true,
                     {Media + QStringLiteral("b.png"), Docs + QStringLiteral("a.png")}, true},
        AdoptionCase{"WithoutMediaFolderTextsCompareWithoutTheSuffix", Docs + QStringLiteral("a.png#custom"),
                     {Docs + QStringLiteral("a.png")}, std::nullopt, false, {Docs + QStringLiteral("a.png")}, true},
        AdoptionCase{"WithoutMediaFolderAnotherFolderDoesNotMatch", Docs + QStringLiteral("a.png"),
                     {Media + QStringLiteral("a.png")}, std::nullopt, false,
                     {Media + QStringLiteral("a.png"), Docs + QStringLiteral("a.png")}, true},
        AdoptionCase{"RemoteCoverIsLeftAlone", QStringLiteral("https://example.com/a.png"), {}, std::nullopt, true, {},
                     std::nullopt},
        AdoptionCase{"RemoteCoverWithSuffixKeepsItsListAndLock", QStringLiteral("https://example.com/a.png#custom"),
                     {Docs + QStringLiteral("x.png")}, false, true, {Docs + QStringLiteral("x.png")}, false}),
    [](const ::testing::TestParamInfo<AdoptionCase>& info) { return std::string(info.param.name); });

TEST_F(LocalCoverAdoptionTest, ResolvesEntriesOnlyUpToTheFirstMatchAndASecondRunChangesNothing)
{
    // Entries are resolved in order and only until the first match: the cover, then the first two
    // entries, the second of which names the same media file as the cover.
    Game* game = addGame(*context, column, QStringLiteral("Adopted"));
    game->setCoverURL(Docs + QStringLiteral("a.png"));
    game->setCustomCovers({Media + QStringLiteral("z.png"), Media + QStringLiteral("a.png#custom"),
                           Media + QStringLiteral("later.png")});
    Game* appended = addGame(*context, column, QStringLiteral("Appended"));
    appended->setCoverURL(Docs + QStringLiteral("b.png"));
    // A suffixed vertical cover with no vertical list ends up as that list's only entry, written
    // as it was.
    appended->setVerticalCoverURL(Docs + QStringLiteral("tall.png#custom"));
    endTurn();

    const CustomMediaResolver resolve = MediaFolderResolver{&asked};
    adoptLocalCovers(context->games(), resolve);
    // The first game's cover and entries are the first three texts asked about.
    EXPECT_EQ(asked.mid(0, 3), (QStringList{Docs + QStringLiteral("a.png"), Media + QStringLiteral("z.png"),
                                            Media + QStringLiteral("a.png#custom")}));
    // The entry after the match is never resolved.
    EXPECT_FALSE(asked.contains(Media + QStringLiteral("later.png")));
    EXPECT_EQ(appended->customVerticalCovers(), QStringList{Docs + QStringLiteral("tall.png#custom")});
    endTurn();

    // After the first run, every local cover is listed and locked, so a second run finds nothing
    // to change and no commit is counted.
    QSignalSpy changes(context.get(), &ModelContext::changesCommitted);
    adoptLocalCovers(context->games(), resolve);
    endTurn();
    EXPECT_EQ(changes.count(), 0);
}

// With the resolving on a worker, the games end as the adoption on this thread leaves
// them; a game edited before the changes are made is adopted as it is by then, and one
// deleted meanwhile is left alone.
TEST_F(LocalCoverAdoptionTest, InTheBackgroundTheGamesEndAsOnThisThread)
{
    // The same six games go into both libraries: a suffixed cover, a cover with a vertical cover
    // and a matching entry, one with an entry for another file, a remote cover, one to be edited
    // and one to be deleted.
    const auto addGames = [this](ModelContext& library, BoardColumn* into) {
        const struct
        {
            QString cover;
            std::optional<QString> vertical;
            QStringList covers;
        } specs[] = {
            {Docs + QStringLiteral("a.png#custom"), std::nullopt, {}},
            {Docs + QStringLiteral("b.png"), Docs + QStringLiteral("tall.png"), {Media + QStringLiteral("b.png")}},
            {Docs + QStringLiteral("c.png"), std::nullopt, {Media + QStringLiteral("other.png")}},
            {QStringLiteral("https://example.com/d.png"), std::nullopt, {}},
            {Docs + QStringLiteral("edited.png"), std::nullopt, {}},
            {Docs + QStringLiteral("deleted.png"), std::nullopt, {}},
        };
        QList<Game*> added;
        for (const auto& spec : specs) {
            Game* game = addGame(library, into, spec.cover);
            game->setCoverURL(spec.cover);
            game->setVerticalCoverURL(spec.vertical);
            game->setCustomCovers(spec.covers);
            added << game;
        }
        return added;
    };
    // Both lists and both raw locks, the whole outcome of adoption for one game.
    const auto result = [](const Game* game) {
        return std::make_tuple(game->customCovers(), game->customVerticalCovers(), game->isCustomMainCoverLockedRaw(),
                               game->isCustomVerticalCoverLockedRaw());
    };
    const CustomMediaResolver resolve = MediaFolderResolver{&asked};
    const auto editAndDelete = [](ModelContext& library, const QList<Game*>& games) {
        games[4]->setCoverURL(Docs + QStringLiteral("edited-later.png"));
        library.remove(games[5]);
    };

    TempDir otherStore;
    auto expectedLibrary = openLibrary(otherStore.filePath(QStringLiteral("default.store")));
    // The expected library makes the same edits first and then adopts on this thread.
    const QList<Game*> expected = addGames(*expectedLibrary, addColumn(*expectedLibrary, QStringLiteral("Backlog")));
    editAndDelete(*expectedLibrary, expected);
    adoptLocalCovers(expectedLibrary->games(), resolve);

    const QList<Game*> games = addGames(*context, column);
    endTurn();
    QObject receiver;
    // The edits come right after the background adoption starts and before finishOnThisThread lets
    // it finish and apply its changes.
    const QFuture<void> adoption = adoptLocalCoversInBackground(*context, resolve, &receiver);
    editAndDelete(*context, games);
    ASSERT_TRUE(finishOnThisThread(adoption));
    for (int i = 0; i < games.size(); ++i)
        EXPECT_EQ(result(games[i]), result(expected[i])) << "game " << i;
    // The edited game lists its new cover, so the changes were worked out from the game as it was
    // after the edit.
    EXPECT_EQ(games[4]->customCovers(), QStringList{Docs + QStringLiteral("edited-later.png")});
    // The deleted game keeps an empty list and an unchanged lock.
    EXPECT_TRUE(games[5]->customCovers().isEmpty());
    EXPECT_EQ(games[5]->isCustomMainCoverLockedRaw(), false);
}

// The changes go to the window that asked; once it is gone, nothing is changed.
TEST_F(LocalCoverAdoptionTest, NothingChangesOnceTheReceiverIsGone)
{
    Game* game = addGame(*context, column, QStringLiteral("Local"));
    game->setCoverURL(Docs + QStringLiteral("a.png"));
    endTurn();
    auto receiver = std::make_unique<QObject>();
    const QFuture<void> adoption =
        adoptLocalCoversInBackground(*context, resolveWithoutMediaFolder, receiver.get());
    // The receiver is destroyed before the adoption finishes; the future still finishes, but no
    // list or lock changes.
    receiver.reset();
    EXPECT_TRUE(finishOnThisThread(adoption));
    endTurn();
    EXPECT_TRUE(game->customCovers().isEmpty());
    EXPECT_EQ(game->isCustomMainCoverLockedRaw(), false);
}
