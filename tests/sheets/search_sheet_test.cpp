/*
 * Drives the search sheet against the fake server and checks four things: what IGDB or RAWG was
 * asked, which rows are listed, and what the row buttons, filter bar and preview card do. Each
 * fixture builds a sheet over a "Backlog" column with a 20 ms pause, and /v4/games answers with
 * two Halo hits. Tests type into the search field, then call settle() until neither a pause nor a
 * request is outstanding, then compare searchedTitles() and resultIds(). GamePreviewPopover and
 * RemotePictureLoader are also tested on their own, without a sheet.
 */
#include "search_sheet_fixture.h"

#include "model/game.h"
#include "sheets/game_preview_popover.h"
#include "sheets/remote_picture_loader.h"
#include "sheets/search_filter_bar.h"
#include "sheets/search_sheet.h"
#include "support/hang_guard.h"
#include "support/saved_grab.h"
#include "support/solid_png.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

using namespace std::chrono_literals;
using Kind = SearchRowTrailing::Kind;

// The pause given to every sheet made here. ClosingDropsThePendingSearch waits five of them, 100
// ms, to show a dropped search never fires.
constexpr auto Debounce = 20ms;
// Two IGDB hits. The sheet lists them with negated ids, -74 and -75, and their different platforms
// let the filter test keep only the PC one.
constexpr const char* HaloHits = R"([{"id": 74, "name": "Halo", "platforms": [{"name": "Xbox"}]},
                                     {"id": 75, "name": "Halo PC", "platforms": [{"name": "PC"}]}])";

class SearchSheetTest : public SearchSheetFixture<SearchSheet>
{
protected:
    // Runs before SetUp, so the column exists when the sheet is built over it.
    BoardColumn* backlog = addColumn(*library, QStringLiteral("Backlog"));

    void SetUp() override
    {
        // Routed before the sheet exists, so its first search already gets the Halo hits.
        server.route("/v4/games", FakeResponse::json(HaloHits));
        library->processPendingChanges();
        sheet = std::make_unique<SearchSheet>(*backlog, environment, nullptr, Debounce);
        sheet->show();
        // Key clicks only reach the field once the window is exposed; HangGuardMs bounds the wait.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get(), HangGuardMs));
    }

    QLineEdit* field() { return area().searchField(); }

    void type(const QString& text) { QTest::keyClicks(field(), text); }
    void pressReturn() { QTest::keyClick(field(), Qt::Key_Return); }

    // Waits until no search waits for the pause and none is under way.
    [[nodiscard]] bool settle()
    {
        // Both are needed: during the pause a search is pending but nothing is loading, and after
        // it the reverse. A false return means a timeout, and callers assert on it.
        return QTest::qWaitFor([this] { return !session().isSearchPending() && !session().net().isLoading(); }, HangGuardMs);
    }

    // Skips rows of any other kind, such as the Custom row that leads while the field holds text:
    // rows Custom, Halo, Halo PC give {-74, -75}.
    QList<qint64> resultIds()
    {
        QList<qint64> ids;
        for (int row = 0; row < rows().rowCount(); ++row) {
            if (rows().kindAt(row) == SearchResultsModel::RowKind::Result)
                ids.append(rows().resultAt(row).id);
        }
        return ids;
    }

    // Sends the press and release to the sheet's window rather than a widget, so the window routes
    // them as it would a user's click. Events are processed after each, so a card closed by the
    // press is gone before the release.
    void clickInWindow(const QPoint& position)
    {
        QTest::mousePress(sheet->windowHandle(), Qt::LeftButton, {}, position);
        QCoreApplication::processEvents();
        QTest::mouseRelease(sheet->windowHandle(), Qt::LeftButton, {}, position);
        QCoreApplication::processEvents();
    }
};

// No request goes out while keys arrive; once the pause passes the whole text is searched once.
// Appending " 2" then searches "halo 2" as a second query.
TEST_F(SearchSheetTest, BurstOfKeysSearchesTheWholeTextOncePaused)
{
    EXPECT_TRUE(server.requests().isEmpty()) << "opening searches nothing";
    type("halo");
    EXPECT_TRUE(session().isSearchPending());
    EXPECT_TRUE(server.requests().isEmpty());
    ASSERT_TRUE(settle());
    EXPECT_EQ(searchedTitles(), QStringList{"halo"});
    EXPECT_EQ(resultIds(), (QList<qint64>{-74, -75}));
    EXPECT_EQ(rows().kindAt(0), SearchResultsModel::RowKind::Custom);

    type(" 2");
    ASSERT_TRUE(settle());
    EXPECT_EQ(searchedTitles(), (QStringList{"halo", "halo 2"}));
}

// Return with an empty field starts nothing. With text, it cancels the waiting search and loads at
// once, without waiting out the pause.
TEST_F(SearchSheetTest, ReturnSearchesAtOnceAndDropsThePendingSearch)
{
    pressReturn();
    EXPECT_FALSE(session().net().isLoading()) << "an empty field searches nothing";

    type("halo");
    pressReturn();
    EXPECT_FALSE(session().isSearchPending());
    EXPECT_TRUE(session().net().isLoading());
    ASSERT_TRUE(settle());
    EXPECT_EQ(searchedTitles(), QStringList{"halo"});
    EXPECT_TRUE(sheet->isVisible()) << "Return never closes the sheet";
    // Still Rejected because nothing accepted the dialog.
    EXPECT_EQ(sheet->result(), QDialog::Rejected);
}

// Ticking with an empty field loads nothing. Unticking with "gta" pending drops the pause but
// searches IGDB at once; ticking again searches RAWG alone. That yields one /api/games request and
// a listed id of 3498, not negated as IGDB ids are.
TEST_F(SearchSheetTest, RAWGToggleSearchesTheTextAtOnce)
{
    credentials.set(CredentialStore::RawgAPIKey, "rawg-key");
    server.route("/api/games", FakeResponse::json(R"({"results": [{"id": 3498, "name": "Grand Theft Auto V"}]})"));
    QCheckBox* toggle = area().rawgToggle();
    EXPECT_EQ(toggle->toolTip(), "Bypass IGDB and search RAWG's database directly.");

    toggle->click();
    EXPECT_TRUE(session().useRAWG());
    EXPECT_FALSE(session().net().isLoading());

    type("gta");
    EXPECT_TRUE(session().isSearchPending());
    toggle->click();
    EXPECT_FALSE(session().isSearchPending()) << "the pending search is dropped";
    ASSERT_TRUE(settle());
    EXPECT_EQ(searchedTitles(), QStringList{"gta"}) << "unticked: IGDB first";
    EXPECT_TRUE(server.requests("/api/games").isEmpty());

    toggle->click();
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requests("/api/games").size(), 1);
    EXPECT_EQ(resultIds(), QList<qint64>{3498});
    EXPECT_EQ(searchedTitles(), QStringList{"gta"}) << "ticked: RAWG alone";
}

// Clearing "halo" takes the row count from 3 to 2: only the Custom row goes, and the two hits stay
// listed.
TEST_F(SearchSheetTest, EmptiedFieldKeepsTheListWithoutTheCustomRow)
{
    type("halo");
    ASSERT_TRUE(settle());
    ASSERT_EQ(rows().rowCount(), 3);

    field()->selectAll();
    QTest::keyClick(field(), Qt::Key_Backspace);
    EXPECT_EQ(rows().rowCount(), 2);
    EXPECT_EQ(resultIds(), (QList<qint64>{-74, -75}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(searchedTitles(), QStringList{"halo"}) << "an empty text is never searched";
}

// The first request gets the hits and the second the silent response. The test ends while that
// second search is still loading, with the earlier rows standing in for any "searching" notice.
TEST_F(SearchSheetTest, SearchingShowsOnlyWhileThereIsNothingToList)
{
    server.route("/v4/games", {FakeResponse::json(HaloHits), FakeResponse::silent()});
    type("halo");
    pressReturn();
    EXPECT_TRUE(area().showsSearching()) << "the first search has nothing to list yet";
    ASSERT_TRUE(settle());
    EXPECT_FALSE(area().showsSearching());

    type(" 2");
    pressReturn();
    EXPECT_TRUE(session().net().isLoading());
    EXPECT_FALSE(area().showsSearching());
    EXPECT_EQ(resultIds(), (QList<qint64>{-74, -75})) << "the earlier rows stay until the new answer";
}

// Each case arranges its failure and then builds a fresh sheet under it. Each checks that the
// problem line starts hidden, then shows the common prefix and the case's own reason, and the
// typed title still leads as a Custom row.
TEST_F(SearchSheetTest, ASearchThatCouldNotRunSaysWhyAndKeepsTheCustomRow)
{
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        const char* says;
    };
    // In an order in which each case's setup leaves the next one's working.
    const std::vector<Case> cases{
        {"key rejected", [&] { server.route("/v4/games", FakeResponse::json("[]", 401)); }, "rejected its API key"},
        {"rate limit", [&] { server.route("/v4/games", FakeResponse::json("[]", 429)); }, "limiting requests"},
        {"connection refused", [&] { goOffline(); }, "could not be reached. Check your network connection."},
        {"no key", [&] { withoutIGDB(); }, "No API key is set. Enter an IGDB client ID and secret or a RAWG key under "
                                           "API Keys in the toolbar."},
    };
    for (const Case& c : cases) {
        c.arrange();
        // The new sheet is made before the assignment destroys the previous one.
        sheet = std::make_unique<SearchSheet>(*backlog, environment, nullptr, Debounce);
        sheet->show();
        EXPECT_FALSE(area().problemLine()->isVisible()) << c.name;
        type("halo");
        pressReturn();
        ASSERT_TRUE(settle()) << c.name;
        EXPECT_TRUE(area().problemLine()->isVisible()) << c.name;
        EXPECT_TRUE(area().problemLine()->text().startsWith("The search could not run. ")) << c.name;
        EXPECT_TRUE(area().problemLine()->text().contains(c.says)) << c.name;
        EXPECT_EQ(rows().kindAt(0), SearchResultsModel::RowKind::Custom) << c.name << ": the title can still be added";
        // Saved under the case name with spaces turned to dashes, e.g. "search-key-rejected".
        saveGrab(sheet->grab().toImage(), QStringLiteral("search-") + QString::fromLatin1(c.name).replace(u' ', u'-'));
    }
}

// With IGDB credentials set, Return on the same "halo" hides the problem as soon as the search
// starts, not only when it answers.
TEST_F(SearchSheetTest, ASearchThatRunsTakesTheProblemAway)
{
    withoutIGDB();
    type("halo");
    pressReturn();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(area().problemLine()->isVisible());

    credentials.set(CredentialStore::IGDBClientID, "client-1");
    credentials.set(CredentialStore::IGDBClientSecret, "secret");
    pressReturn();
    EXPECT_FALSE(area().problemLine()->isVisible()) << "not while searching again";
    ASSERT_TRUE(settle());
    EXPECT_FALSE(area().problemLine()->isVisible());
    EXPECT_EQ(resultIds(), (QList<qint64>{-74, -75}));
}

// The bar opens over time, hence waiting for its full height. Down in the platform picker selects
// "PC", which leaves only -75 listed and marks the button as filtering, all without a search.
// Reset returns to a default SearchFilter and both rows.
TEST_F(SearchSheetTest, FilterButtonShowsTheBarAndResetRestoresTheDefaults)
{
    type("halo");
    ASSERT_TRUE(settle());
    SearchFilterBar* bar = area().filterBar();
    QPushButton* button = area().filterButton();
    EXPECT_FALSE(bar->isVisible());

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(area().showsFilters());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible() && bar->height() >= bar->sizeHint().height(); }, HangGuardMs));
    EXPECT_FALSE(button->property("filtersActive").toBool());
    EXPECT_FALSE(bar->resetButton()->isVisible());

    QTest::keyClick(bar->platformPicker(), Qt::Key_Down);
    EXPECT_EQ(session().filter().platform, "PC");
    EXPECT_EQ(resultIds(), QList<qint64>{-75});
    EXPECT_TRUE(button->property("filtersActive").toBool());
    EXPECT_TRUE(bar->resetButton()->isVisible());
    EXPECT_FALSE(session().isSearchPending()) << "a filter never searches";

    QTest::mouseClick(bar->resetButton(), Qt::LeftButton);
    EXPECT_EQ(session().filter(), SearchFilter());
    EXPECT_EQ(resultIds(), (QList<qint64>{-74, -75}));
    EXPECT_FALSE(button->property("filtersActive").toBool());
    EXPECT_FALSE(bar->resetButton()->isVisible());

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->isVisible(); }, HangGuardMs));
    EXPECT_EQ(searchedTitles(), QStringList{"halo"});
}

// The library's "HALO" in Playing is badged on row 1, the result "Halo", with that column's name
// and colour; row 2 has no match. Clicking Add marks the row at once, sends no new request, and
// fills the column only later. The game added takes the result's title and id (-74), not the
// library's spelling.
TEST_F(SearchSheetTest, BadgeForALibraryGameAndAddedAtOnce)
{
    BoardColumn* playing = addColumn(*library, QStringLiteral("Playing"), 1);
    playing->setColorHex("#34C759");
    addGame(*library, playing, "HALO");
    library->processPendingChanges();
    type("halo");
    ASSERT_TRUE(settle());

    const SearchRowTrailing badge = rows().trailingAt(1);
    EXPECT_EQ(badge.kind, Kind::InLibrary);
    EXPECT_EQ(badge.columnName, "Playing");
    EXPECT_EQ(badge.columnColor, QColor(0x34, 0xC7, 0x59));
    EXPECT_EQ(rows().trailingAt(2).kind, Kind::ActionOnly);

    const qsizetype requestsBefore = server.requests().size();
    clickRowButton(1);
    EXPECT_EQ(rows().trailingAt(1).kind, Kind::AddedMark) << "before any lookup has answered";
    EXPECT_EQ(server.requests().size(), requestsBefore);
    EXPECT_TRUE(backlog->games().isEmpty());

    ASSERT_TRUE(QTest::qWaitFor([&] { return backlog->games().size() == 1; }, HangGuardMs));
    const Game* added = backlog->games().first();
    EXPECT_EQ(added->rawgID(), -74);
    EXPECT_EQ(added->title(), "Halo");
    EXPECT_EQ(rows().trailingAt(1).kind, Kind::AddedMark);
    EXPECT_EQ(rows().trailingAt(2).kind, Kind::ActionOnly);
    EXPECT_TRUE(sheet->isVisible());
    library->processPendingChanges();
    EXPECT_EQ(library->undoStack()->undoText(), "Add Game");
}

// The typed text is kept untrimmed in both the label and the game, whose platforms read "Custom".
// Emptying the field before the pause passes means no request is ever sent.
TEST_F(SearchSheetTest, CustomRowCreatesTheTypedTitleAndEmptiesTheField)
{
    type("  Zelda ");
    ASSERT_EQ(rows().kindAt(0), SearchResultsModel::RowKind::Custom);
    EXPECT_EQ(rows().data(rows().index(0)).toString(), "Add Custom: \"  Zelda \"");

    clickRowButton(0);
    ASSERT_EQ(backlog->games().size(), 1);
    EXPECT_EQ(backlog->games().first()->title(), "  Zelda ");
    EXPECT_EQ(backlog->games().first()->platforms(), "Custom");
    EXPECT_EQ(field()->text(), "");
    EXPECT_EQ(rows().rowCount(), 0);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.requests().isEmpty()) << "the typed title was never searched";
}

// Through the window, as a user clicks: while a card is open, the press that closes it
// goes to the card first.
TEST_F(SearchSheetTest, InfoButtonsSwitchAndCloseThePreviewInOneClick)
{
    type("halo");
    ASSERT_TRUE(settle());
    // Finds the info button through the delegate's layout for that row. It maps the button's
    // centre from the list's viewport to the sheet's coordinates, which clickInWindow hands to the
    // sheet's window.
    const auto clickInfo = [this](int row) {
        QListView* list = area().resultList();
        const QRect info = area().rowDelegate()->layoutRow(list->visualRect(rows().index(row)), row).info;
        clickInWindow(list->viewport()->mapTo(sheet.get(), info.center()));
    };

    clickInfo(1);
    ASSERT_TRUE(area().preview());
    // Held in a QPointer because switching cards may delete it; the check below accepts either a
    // deleted or a hidden card.
    QPointer<GamePreviewPopover> first = area().preview();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->gameInfo().id, -74);
    EXPECT_EQ(first->width(), GamePreviewPopover::Width);

    clickInfo(2);
    ASSERT_TRUE(area().preview()) << "another row's button switches in one click";
    EXPECT_EQ(area().preview()->gameInfo().id, -75);
    EXPECT_TRUE(!first || !first->isVisible()) << "one card at a time";

    clickInfo(2);
    EXPECT_FALSE(area().preview()) << "the same button closes it";
    EXPECT_EQ(area().previewedGameID(), std::nullopt);

    clickInfo(1);
    ASSERT_TRUE(area().preview());
    // 20 px in from the sheet's bottom-left corner, away from the card.
    clickInWindow(QPoint(20, SearchSheet::SheetSize.height() - 20));
    EXPECT_FALSE(area().preview()) << "a click elsewhere closes it";
    EXPECT_EQ(area().previewedGameID(), std::nullopt);
}

TEST_F(SearchSheetTest, ClosingDropsThePendingSearch)
{
    type("halo");
    ASSERT_TRUE(session().isSearchPending());
    // Destroys the sheet while its search still waits for the pause.
    sheet.reset();
    QTest::qWait(int(Debounce.count()) * 5);
    EXPECT_TRUE(server.requests().isEmpty());
}

// The lambda collects the non-empty label texts. An empty date still makes a label, excluded here,
// while an absent date makes none. With no platforms the platform line goes too.
TEST(GamePreviewPopover, ShowsOnlyTheLinesItHas)
{
    RemotePictureLoader pictures;
    QWidget anchor;
    const auto texts = [&](const RAWGGameItem& item) {
        GamePreviewPopover card(item, pictures, &anchor);
        QStringList shown;
        for (const QLabel* label : card.findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                shown.append(label->text());
        }
        return shown;
    };
    RAWGGameItem item = searchResult(1, "Halo", {"Xbox", "PC"});
    item.released = "2001-11-15";
    EXPECT_EQ(texts(item), (QStringList{"Halo", "2001-11-15", "Xbox, PC"}));
    item.released = "";
    item.platforms = QList<PlatformContainer>();
    EXPECT_EQ(texts(item), QStringList{"Halo"}) << "an empty date shows an empty line, no platform line";
    item.released.reset();
    GamePreviewPopover card(item, pictures, &anchor);
    EXPECT_EQ(card.findChildren<QLabel*>().size(), 1) << "no date line at all";
}

// Cut at width 200 to two lines, the second ends in an ellipsis; "Halo" fits unchanged; three
// lines are a cap, not a count.
TEST(GamePreviewPopover, LongTextsAreCutToTheirLines)
{
    const QFont font;
    const QString name = QString("A Very Long Game Name ").repeated(8).trimmed();
    const QStringList two = GamePreviewPopover::wrappedText(name, font, 200, 2).split('\n');
    ASSERT_EQ(two.size(), 2);
    EXPECT_TRUE(two[1].endsWith(QChar(0x2026)));
    EXPECT_EQ(GamePreviewPopover::wrappedText("Halo", font, 200, 2), "Halo");
    EXPECT_LE(GamePreviewPopover::wrappedText(name, font, 200, 3).split('\n').size(), 3);
}

// A 300x100 picture fitted Within 75x35 scales by min(75/300, 35/100) = 0.25, giving 75x25; Fill
// covers the box exactly. Bytes that are no picture decode to a null image.
TEST(RemotePictureLoader, PicturesAreScaledToFitOrToFill)
{
    const QByteArray png = solidPng({300, 100}, Qt::red);

    using Fit = RemotePictureLoader::Fit;
    EXPECT_EQ(RemotePictureLoader::decodeScaled(png, QSize(75, 35), Fit::Within).size(), QSize(75, 25));
    EXPECT_EQ(RemotePictureLoader::decodeScaled(png, QSize(250, 140), Fit::Fill).size(), QSize(250, 140));
    EXPECT_TRUE(RemotePictureLoader::decodeScaled("not a picture", QSize(75, 35), Fit::Within).isNull());
}

// The field is empty, so no Custom row leads and rows 0-2 are web, local and none. Only the web
// row's picture is fetched, once. It arrives as a single dataChanged over row 0 alone, at the same
// 75x25 that decodeScaled gives a 300x100 picture Within 75x35; the other rows stay without
// thumbnails.
TEST_F(SearchSheetTest, ThumbnailArrivesForItsRowAlone)
{
    const QByteArray png = solidPng({300, 100}, Qt::blue);
    server.route("/img/wide.png", FakeResponse{200, png, {{"Content-Type", "image/png"}}});

    RAWGGameItem web = searchResult(1, "Web");
    web.backgroundImage = server.baseUrl() + "/img/wide.png";
    RAWGGameItem local = searchResult(2, "Local");
    local.backgroundImage = "file:///etc/hostname";
    const RAWGGameItem none = searchResult(3, "None");
    QSignalSpy changed(&rows(), &QAbstractItemModel::dataChanged);
    session().net().setSearchResults({web, local, none});

    ASSERT_TRUE(QTest::qWaitFor([&] { return !rows().thumbnailAt(0).isNull(); }, HangGuardMs));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 0);
    EXPECT_EQ(rows().thumbnailAt(0).deviceIndependentSize(), QSizeF(75, 25));
    EXPECT_TRUE(rows().thumbnailAt(1).isNull());
    EXPECT_TRUE(rows().thumbnailAt(2).isNull());
    EXPECT_EQ(server.requests().size(), 1) << "only the web address was fetched, once";
}

} // namespace
