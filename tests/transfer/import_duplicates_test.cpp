/*
 * These tests check LibraryKeys, the matcher deciding whether an import row is already in the
 * library, and the duplicate question LibraryImport raises. handleImportItems creates rows at once
 * when none is a duplicate. Otherwise it stores the rows as ContentViewState's pending items and
 * shows the duplicate alert, and nothing is created until one of three answers arrives. Those
 * answers are importSkippingDuplicates, importAllPending and cancelPendingImport.
 */
#include "transfer/import_duplicates.h"

#include "import_test_support.h"

#include <QSignalSpy>

namespace {

// A row that is made at once, without a lookup.
CSVGameItem row(const QString& title, std::optional<qint64> rawgID = std::nullopt)
{
    // Every row gets platform PC, list Backlog and an empty cover URL; only title and an optional
    // RAWG id vary.
    CSVGameItem item;
    item.title = title;
    item.platform = QStringLiteral("PC");
    item.list = QStringLiteral("Backlog");
    item.rawgID = rawgID;
    item.coverURL = QString();
    return item;
}

TEST(LibraryKeys, TitlesCompareLowerCasedAndTrimmedAndIdsFirst)
{
    TempDir dir;
    auto context = openLibrary(dir);
    BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
    // The library holds Halo with RAWG id 10 in a column and Portal 2 with no column and no id.
    addGame(*context, column, QStringLiteral("Halo"))->setRawgID(10);
    addGame(*context, nullptr, QStringLiteral("Portal 2"));
    const LibraryKeys keys(context->games());

    struct Case
    {
        CSVGameItem row;
        bool duplicate;
    };
    // Surrounding spaces, tabs, CR and LF are ignored and letter case folds, but inner spacing or
    // punctuation makes a new title. An id match counts whatever the title, as in "Something else"
    // with 10. A title match counts whatever the id, as in Halo with 99. A new title with an
    // unknown id 5 is new.
    const QList<Case> cases{
        {row("halo"), true},
        {row("  HALO\n"), true},
        {row("\tportal 2\r\n"), true},
        {row("Ha lo"), false},
        {row("Halo!"), false},
        {row("Halo  2"), false},
        {row("Something else", 10), true},
        {row("Halo", 99), true},
        {row("Portal 2", 5), true},
        {row("New", 5), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keys.isDuplicate(c.row), c.duplicate) << c.row.title.toStdString() << " " << c.row.rawgID.value_or(0);
}

class DuplicateCheckTest : public ImportTest
{
protected:
    DuplicateCheckTest()
    {
        BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
        // One existing Halo, so the HALO row in each batch is a duplicate.
        addGame(*context, column, QStringLiteral("Halo"));
    }
};

TEST_F(DuplicateCheckTest, EachAnswerCreatesItsGames)
{
    struct Case
    {
        const char* answer;
        void (LibraryImport::*action)();
        QStringList added;
    };
    // Skip drops the HALO row, Import All makes it beside the existing Halo, and Cancel makes
    // nothing; additions follow row order.
    const QList<Case> cases{
        {"Skip Duplicates", &LibraryImport::importSkippingDuplicates, {"Portal", "Celeste"}},
        {"Import All", &LibraryImport::importAllPending, {"HALO", "Portal", "Celeste"}},
        {"Cancel", &LibraryImport::cancelPendingImport, {}},
    };
    for (const Case& c : cases) {
        // Taken afresh for each answer, since the previous answer's additions are removed at the
        // end of the loop.
        const QStringList before = titles();
        const QList<CSVGameItem> rows{row("HALO"), row("Portal"), row("Celeste")};
        importer.handleImportItems(rows);
        ASSERT_TRUE(state.isShowingDuplicateAlert()) << c.answer;
        EXPECT_EQ(state.pendingImportItems(), rows) << c.answer;
        // Holding the batch must create no game before an answer.
        EXPECT_EQ(titles(), before) << c.answer << ": nothing before the answer";

        (importer.*c.action)();
        waitForRuns();
        EXPECT_FALSE(state.isShowingDuplicateAlert()) << c.answer;
        EXPECT_TRUE(state.pendingImportItems().isEmpty()) << c.answer;
        EXPECT_EQ(titles(), before + c.added) << c.answer;
        // Take the additions away for the next answer.
        const QList<Game*> games = context->games();
        for (Game* game : games)
            if (!before.contains(game->title()))
                context->remove(game);
    }
}

TEST_F(DuplicateCheckTest, NothingNewDoesNothingAndEqualNewRowsAreBothMade)
{
    QSignalSpy importing(&state, &ContentViewState::isImportingChanged);
    // A batch whose only row is a duplicate, and an empty batch, must both do nothing: no
    // importing flag change, no alert, no count and no problem.
    importer.handleImportItems({row(" halo ")});
    importer.handleImportItems({});
    EXPECT_EQ(importing.count(), 0);
    EXPECT_FALSE(state.isShowingDuplicateAlert());
    EXPECT_EQ(state.totalImportCount(), 0);
    EXPECT_TRUE(problems.isEmpty()) << "an all-duplicates import stays silent";

    // Two equal new rows are both created, because rows are checked against the library rather
    // than against each other.
    importer.handleImportItems({row("Celeste"), row("Celeste")});
    waitForRuns();
    EXPECT_EQ(titles(), (QStringList{"Halo", "Celeste", "Celeste"}));
    EXPECT_FALSE(state.isShowingDuplicateAlert());
}

TEST_F(DuplicateCheckTest, SkipLooksAtTheLibraryWhenPressed)
{
    importer.handleImportItems({row("Halo"), row("Portal")});
    ASSERT_TRUE(state.isShowingDuplicateAlert());
    // Another import adds the pending new title meanwhile.
    addGame(*context, nullptr, QStringLiteral("portal"));

    // The spy starts only after the extra game is added, so it counts just the answer's run.
    QSignalSpy importing(&state, &ContentViewState::isImportingChanged);
    // Skipping checks the library as it is now, so the pending Portal now matches the added portal
    // and no row is left.
    importer.importSkippingDuplicates();
    waitForRuns();
    EXPECT_EQ(importing.count(), 2) << "an empty run switches the flag on and off";
    EXPECT_EQ(state.totalImportCount(), 0);
    EXPECT_EQ(titles(), (QStringList{"Halo", "portal"}));
}

TEST_F(DuplicateCheckTest, ANewQuestionReplacesTheOpenOne)
{
    // The second batch replaces the first as the pending items, so the first batch's Portal is
    // never created.
    importer.handleImportItems({row("Halo"), row("Portal")});
    importer.handleImportItems({row("Halo"), row("Celeste")});
    EXPECT_EQ(state.pendingImportItems(), (QList<CSVGameItem>{row("Halo"), row("Celeste")}));
    importer.importSkippingDuplicates();
    waitForRuns();
    EXPECT_EQ(titles(), (QStringList{"Halo", "Celeste"}));
}

} // namespace
