/*
 * Opens a fix-match sheet for a library game, follows its searches against the fake server, then
 * follows the apply step when a row is chosen. The fixture gives the game an old id and
 * description and routes search answers. Its settle() waits until an expected number of searches
 * has been sent and none is pending or loading. The tests cover the opening search and the one
 * after the pause, badges on rows that match other library games, and that choosing a row rewrites
 * the game as one undo step. They also check that nothing is written after Cancel or after the
 * game is deleted.
 */
#include "search_sheet_fixture.h"
#include "support/hang_guard.h"

#include "model/game.h"
#include "sheets/fix_match_sheet.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

using namespace std::chrono_literals;
using Kind = SearchRowTrailing::Kind;

// A short pause before the second search, so the tests run quickly.
constexpr auto Debounce = 20ms;
// Two hits with ids 74 and 75; the second has a PC platform.
constexpr const char* HaloHits = R"([{"id": 74, "name": "Halo", "first_release_date": 1005696000},
                                     {"id": 75, "name": "Halo PC", "platforms": [{"name": "PC"}]}])";
// The details fetched when the row for hit 75 is applied.
constexpr const char* HaloPCDetails = R"([{"id": 75, "name": "Halo PC", "summary": "On PC.",
                                          "platforms": [{"name": "PC"}]}])";

class FixMatchSheetTest : public SearchSheetFixture<FixMatchSheet>
{
protected:
    // Members start in declaration order, so the column exists before the game is added to it.
    BoardColumn* backlog = addColumn(*library, QStringLiteral("Backlog"));
    Game* halo = addGame(*library, backlog, QStringLiteral("Halo"));

    void SetUp() override
    {
        // The stored id is the hit's id negated; choosing hit 75 later leaves -75.
        halo->setRawgID(-74);
        halo->setAboutGame(QStringLiteral("The old story."));
        server.route("/v4/games", FakeResponse::json(HaloHits));
        server.route("/api/search", FakeResponse::json(R"({"data": []})"));
        // Applies the edits above before any sheet opens.
        library->processPendingChanges();
    }

    // Shown, as a presenter shows it; the opening search has started.
    void open(Game& game)
    {
        // Replacing the pointer deletes any earlier sheet.
        sheet = std::make_unique<FixMatchSheet>(game, environment, nullptr, Debounce);
        sheet->show();
    }

    // Searches may overlap (the opening one and the one after the pause): the loading
    // flag alone can't tell when all have ended, the number of searches sent can.
    [[nodiscard]] bool settle(qsizetype searches = 2)
    {
        // The default of two counts the opening search and the one after the pause.
        return QTest::qWaitFor(
            [this, searches] {
                return searchedTitles().size() == searches && !session().isSearchPending()
                    && !session().net().isLoading();
            }, HangGuardMs);
    }
};

TEST_F(FixMatchSheetTest, OpensOnTheTitleSearchingAtOnceAndAgainAfterThePause)
{
    open(*halo);
    EXPECT_EQ(sheet->windowTitle(), "Fix Match: Halo");
    EXPECT_EQ(sheet->size(), FixMatchSheet::SheetSize);
    EXPECT_EQ(area().searchField()->text(), "Halo");
    EXPECT_EQ(area().searchField()->placeholderText(), "Search correct game...");
    EXPECT_TRUE(session().net().isLoading()) << "at once, before the pause";
    EXPECT_TRUE(session().isSearchPending());
    ASSERT_TRUE(settle());
    // The same title is searched twice: once at opening and once after the pause.
    EXPECT_EQ(searchedTitles(), (QStringList{"Halo", "Halo"}));
    ASSERT_EQ(rows().rowCount(), 2) << "no custom row";
    EXPECT_EQ(rows().kindAt(0), SearchResultsModel::RowKind::Result);
}

TEST_F(FixMatchSheetTest, TypingWithinThePauseReplacesTheSecondSearch)
{
    open(*halo);
    // The title opens selected, so the first keystroke replaces it.
    EXPECT_EQ(area().searchField()->selectedText(), "Halo") << "typing replaces the title";
    QTest::keyClicks(area().searchField(), "Halo 2");
    ASSERT_TRUE(settle());
    EXPECT_EQ(searchedTitles(), (QStringList{"Halo", "Halo 2"}));
}

TEST_F(FixMatchSheetTest, EmptyTitleSearchesNothing)
{
    Game* untitled = addGame(*library, backlog, QString());
    library->processPendingChanges();
    open(*untitled);
    EXPECT_EQ(area().searchField()->text(), "");
    EXPECT_FALSE(session().net().isLoading());
    EXPECT_FALSE(session().isSearchPending());
    // With an empty title nothing is searched, so settling expects zero searches.
    ASSERT_TRUE(settle(0));
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(rows().rowCount(), 0);
}

TEST_F(FixMatchSheetTest, BoundGameNeverCarriesTheBadgeItsDuplicateDoes)
{
    BoardColumn* playing = addColumn(*library, QStringLiteral("Playing"), 1);
    // Matches hit 0 by title although its case differs, and sits in another column.
    Game* duplicate = addGame(*library, playing, QStringLiteral("HALO"));
    // A game with no column, so its match shows an action without a column name.
    addGame(*library, nullptr, QStringLiteral("Halo PC"));
    library->processPendingChanges();
    open(*halo);
    ASSERT_TRUE(settle());

    EXPECT_EQ(rows().trailingAt(0).kind, Kind::InLibrary) << "the duplicate, by title";
    EXPECT_EQ(rows().trailingAt(0).columnName, "Playing");
    EXPECT_EQ(rows().trailingAt(1).kind, Kind::ActionOnly) << "a match without a column";

    library->remove(duplicate);
    library->processPendingChanges();
    // With the duplicate gone, the bound game's own id and title give no badge.
    EXPECT_EQ(rows().trailingAt(0).kind, Kind::ActionOnly) << "its own id and title never count";
}

TEST_F(FixMatchSheetTest, SelectAppliesTheMatchAndCloses)
{
    // Two search answers come first, then the details for hit 75.
    server.route("/v4/games", {FakeResponse::json(HaloHits), FakeResponse::json(HaloHits),
                               FakeResponse::json(HaloPCDetails)});
    open(*halo);
    ASSERT_TRUE(settle());
    QSignalSpy settled(sheet.get(), &FixMatchSheet::matchSettled);
    // The undo stack's size before applying; applying must add exactly one step.
    const int steps = library->undoStack()->count();

    // Chooses hit 75, "Halo PC".
    clickRowButton(1);
    EXPECT_TRUE(sheet->isApplying());
    EXPECT_TRUE(area().showsWorkInProgress()) << "\"Applying...\" in place of the rows";
    ASSERT_TRUE(settled.wait(HangGuardMs));
    // True means the match was applied.
    EXPECT_EQ(settled[0][0].toBool(), true);
    EXPECT_FALSE(sheet->isApplying());
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Accepted);

    EXPECT_EQ(halo->title(), "Halo PC");
    EXPECT_EQ(halo->rawgID(), -75);
    EXPECT_EQ(halo->aboutGame(), "On PC.");
    EXPECT_EQ(sheet->windowTitle(), "Fix Match: Halo PC") << "the title follows the game";
    library->processPendingChanges();
    EXPECT_EQ(library->undoStack()->count(), steps + 1);
}

// The lookups answer after the sheet has stopped caring; nothing may reach the game.
TEST_F(FixMatchSheetTest, NothingIsWrittenAfterCancelOrAfterTheGameIsDeleted)
{
    // Runs once with Cancel and once with the game deleted; searched titles pile up across both
    // runs.
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "deleted");
        const qsizetype searchesBefore = searchedTitles().size();
        open(*halo);
        // Each run adds two searches to those of earlier runs.
        ASSERT_TRUE(settle(searchesBefore + 2));
        QSignalSpy settled(sheet.get(), &FixMatchSheet::matchSettled);
        // Holds the server's answers so the apply is still waiting when the sheet is cancelled or
        // the game removed.
        server.holdAnswers();
        clickRowButton(1);
        ASSERT_TRUE(sheet->isApplying());
        if (cancel) {
            QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
            EXPECT_FALSE(sheet->isVisible());
        } else {
            library->remove(halo);
            library->processPendingChanges();
        }
        server.releaseAnswers();
        ASSERT_TRUE(settled.wait(HangGuardMs));
        // False means the match was not applied.
        EXPECT_EQ(settled[0][0].toBool(), false);
        EXPECT_FALSE(sheet->isVisible());
        EXPECT_EQ(sheet->result(), QDialog::Rejected);
        if (!cancel)
            library->undo();
        ASSERT_TRUE(halo->isLive());
        EXPECT_EQ(halo->title(), "Halo");
        EXPECT_EQ(halo->rawgID(), -74);
        EXPECT_EQ(halo->aboutGame(), "The old story.");
    }
}

} // namespace
