/*
 * Tests the sidebar's list of filters over a fresh library with one "Backlog" column. Rows are
 * read back through the view's model, with section headers marked by brackets, and clicks go
 * through the viewport at each row's on-screen rect. The tests check which sections appear, how
 * names and tooltips read, how a chosen row maps to a filter in ContentViewState, and how often
 * the filter caches are rebuilt. They also check that the selection and scroll position hold while
 * the list is rebuilt under them.
 */
#include "mainwindow/content_view_state.h"
#include "mainwindow/sidebar_view.h"
#include "support/library_fixture.h"
#include "support/shown_text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace {

class SidebarViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears stored settings so each test starts from defaults rather than from values an
        // earlier test wrote.
        QSettings().clear();
        context = openLibrary(store.filePath(QStringLiteral("default.store")));
        column = addColumn(*context, QStringLiteral("Backlog"));
        // The turn ends before the state and sidebar are made, so both are built over a library
        // that already holds the column.
        endTurn();
        state = std::make_unique<ContentViewState>(context.get());
        sidebar = std::make_unique<SidebarView>(*state);
        // Tall enough for every row to have a rect on screen; the scroll test shrinks it to 200 to
        // force a scroll bar.
        sidebar->resize(220, 900);
    }

    // Every row's text, section headers in brackets.
    QStringList rows() const
    {
        QStringList texts;
        QAbstractItemModel* model = sidebar->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            const QString text = index.data().toString();
            // The brackets keep a header apart from a row with the same text, such as the
            // "[Platforms]" header and a genre named "Platforms".
            texts << (sidebar->isSectionHeader(index) ? QLatin1Char('[') + text + QLatin1Char(']') : text);
        }
        return texts;
    }

    void click(const QString& text)
    {
        // Asks for at most one exact match, searching from the first row, so the first row with
        // this text is the one clicked.
        const QModelIndexList found = sidebar->model()->match(sidebar->model()->index(0, 0), Qt::DisplayRole, text, 1,
                                                              Qt::MatchExactly);
        // A fatal assertion in a helper only leaves the helper, so a missing row skips the click
        // and the test goes on to its own checks.
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        const QRect rect = sidebar->visualRect(found.constFirst());
        // A real mouse click on the viewport drives the same selection path a user's click would.
        QTest::mouseClick(sidebar->viewport(), Qt::LeftButton, {}, rect.center());
    }

    QModelIndex selectedRow() const
    {
        const QModelIndexList selected = sidebar->selectionModel()->selectedIndexes();
        // Yields an invalid index when nothing is selected, which is what the filter and text
        // checks receive after the selection is cleared.
        return selected.isEmpty() ? QModelIndex() : selected.constFirst();
    }

    TempDir store;
    std::unique_ptr<ModelContext> context;
    BoardColumn* column = nullptr;
    std::unique_ptr<ContentViewState> state;
    std::unique_ptr<SidebarView> sidebar;
};

// The rows shown for any library: two headers and nine filters, in this order; the tests append
// the Platforms and Genres sections after them.
const QStringList FixedRows{
    QStringLiteral("[Smart Filters]"),      QStringLiteral("All Games"),         QStringLiteral("Favorites"),
    QStringLiteral("Recently Added"),       QStringLiteral("Duplicates"),        QStringLiteral("[Audit Library]"),
    QStringLiteral("Missing Cover Art"),    QStringLiteral("Missing Metascore"), QStringLiteral("Missing Release Date"),
    QStringLiteral("Missing Playtime"),     QStringLiteral("Unrated Games"),
};

} // namespace

TEST_F(SidebarViewTest, ShowsPlatformsAndGenresOnlyWhenTheLibraryHasThem)
{
    // No turn has ended since the sidebar was made, so the caches are rebuilt by hand before the
    // rows are read.
    state->recomputeFilterCaches();
    EXPECT_EQ(rows(), FixedRows);
    // With nothing chosen yet, the selected row maps to the All filter.
    EXPECT_EQ(sidebar->filterAt(selectedRow()), SmartFilter(SmartFilter::Kind::All));

    Game* game = addGame(*context, column, QStringLiteral("Hades"));
    game->setPlatforms(QStringLiteral("PC, Nintendo Switch"));
    endTurn(); // a new game rebuilds the caches
    // The comma-separated platforms are split and listed in alphabetical order: "Nintendo Switch"
    // comes before "PC" although the game lists them the other way round.
    EXPECT_EQ(rows(), FixedRows + QStringList({QStringLiteral("[Platforms]"), QStringLiteral("Nintendo Switch"),
                                               QStringLiteral("PC")}));

    // Names are shown verbatim, not looked up as keys.
    Game* other = addGame(*context, column, QStringLiteral("Celeste"));
    // A genre named like a section header must appear as an ordinary row under Genres, not as a
    // header.
    other->setGenres(QStringLiteral("Platforms"));
    endTurn();
    EXPECT_EQ(rows(), FixedRows + QStringList({QStringLiteral("[Platforms]"), QStringLiteral("Nintendo Switch"),
                                               QStringLiteral("PC"), QStringLiteral("[Genres]"),
                                               QStringLiteral("Platforms")}));
    // The last row is the genre "Platforms", and its filter is the genre filter, not a platform
    // one.
    EXPECT_EQ(sidebar->filterAt(sidebar->model()->index(rows().size() - 1, 0)),
              SmartFilter::genre(QStringLiteral("Platforms")));
    // Row 0 is the "Smart Filters" header, which cannot be selected.
    EXPECT_FALSE(sidebar->model()->index(0, 0).flags() & Qt::ItemIsSelectable);
}

// Names from the web services and tables read as they are, in their rows and tooltips.
TEST_F(SidebarViewTest, NamesThatLookLikeMarkupReadAsTheyAreInTheirTooltips)
{
    // Both the platform and the genre are set to this one string, so it should appear as exactly
    // two rows.
    const QString name = QStringLiteral("<b>bold</b><i>box</i>");
    Game* game = addGame(*context, column, QStringLiteral("Hades"));
    game->setPlatforms(name);
    game->setGenres(name);
    endTurn();
    int named = 0;
    for (int row = 0; row < sidebar->model()->rowCount(); ++row) {
        const QModelIndex index = sidebar->model()->index(row, 0);
        if (index.data().toString() != name)
            continue;
        ++named;
        // The tooltip, passed through shownAsAutoText, must give back the name unchanged, so the
        // tags show as written and are not applied.
        EXPECT_EQ(shownAsAutoText(index.data(Qt::ToolTipRole).toString()), name);
    }
    EXPECT_EQ(named, 2) << "a platform row and a genre row";
}

TEST_F(SidebarViewTest, ChoosingARowRebuildsOnceAndTheSameRowAgainNothing)
{
    // Adding the platform gives the list a "PC" row to click.
    addGame(*context, column, QStringLiteral("Hades"))->setPlatforms(QStringLiteral("PC"));
    endTurn();
    // Shown so that the rows have real geometry for the clicks to hit.
    sidebar->show();
    // The spy is made only after setup, so rebuilds from building the library are not counted.
    QSignalSpy rebuilds(state.get(), &ContentViewState::filterCachesRecomputed);

    click(QStringLiteral("Favorites"));
    EXPECT_EQ(state->selectedFilter(), SmartFilter(SmartFilter::Kind::Favorites));
    EXPECT_EQ(rebuilds.count(), 1);
    // Clicking the filter already chosen triggers no rebuild, so the count stays at 1.
    click(QStringLiteral("Favorites"));
    EXPECT_EQ(rebuilds.count(), 1);

    click(QStringLiteral("PC"));
    EXPECT_EQ(state->selectedFilter(), SmartFilter::platform(QStringLiteral("PC")));
    EXPECT_EQ(rebuilds.count(), 2);

    // A section header is not a choice.
    click(QStringLiteral("Smart Filters"));
    EXPECT_EQ(state->selectedFilter(), SmartFilter::platform(QStringLiteral("PC")));
    // Clicking a header leaves both the chosen filter and the rebuild count unchanged.
    EXPECT_EQ(rebuilds.count(), 2);
}

TEST_F(SidebarViewTest, TheSelectionFollowsTheStateAcrossRebuilds)
{
    addGame(*context, column, QStringLiteral("Hades"))->setPlatforms(QStringLiteral("PC"));
    endTurn();
    // Setting the filter on the state moves the sidebar's selection to the matching row, without a
    // click.
    state->setSelectedFilter(SmartFilter::platform(QStringLiteral("PC")));
    EXPECT_EQ(selectedRow().data().toString(), QStringLiteral("PC"));

    // New rows come in above: the same filter stays selected.
    addGame(*context, column, QStringLiteral("Halo"))->setPlatforms(QStringLiteral("Xbox, Android"));
    // "Android" sorts above "PC", so the PC row moves down; the selection follows the filter, not
    // the old row number.
    endTurn();
    EXPECT_EQ(selectedRow().data().toString(), QStringLiteral("PC"));
    EXPECT_EQ(state->selectedFilter(), SmartFilter::platform(QStringLiteral("PC")));

    // Clearing the state's filter leaves no row selected.
    state->setSelectedFilter(std::nullopt);
    EXPECT_FALSE(selectedRow().isValid());
}

// A genre typed into a game shows up at once, where the user scrolled the list to; the
// list does not jump back to the chosen filter.
TEST_F(SidebarViewTest, ANameAnEditBringsShowsUpAndTheListKeepsItsPlace)
{
    Game* game = addGame(*context, column, QStringLiteral("Hades"));
    game->setPlatforms(QStringLiteral("PC, Nintendo Switch, Xbox One, PlayStation 5"));
    game->setGenres(QStringLiteral("Action, Roguelike"));
    endTurn();
    // At 200 pixels the rows no longer fit, which gives the list a scroll bar; the assertion below
    // confirms there is room to scroll.
    sidebar->resize(220, 200);
    sidebar->show();
    click(QStringLiteral("Favorites"));
    QScrollBar* bar = sidebar->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Scrolled to the bottom, away from the chosen Favorites row near the top.
    bar->setValue(bar->maximum());
    const int scrolled = bar->value();

    // "Deckbuilder" adds a genre row, so the list is rebuilt with one more row.
    game->setGenres(QStringLiteral("Action, Roguelike, Deckbuilder"));
    endTurn();
    EXPECT_TRUE(rows().contains(QStringLiteral("Deckbuilder")));
    // The scroll bar keeps its value across the rebuild rather than jumping back to the selected
    // row.
    EXPECT_EQ(bar->value(), scrolled);
    EXPECT_EQ(sidebar->filterAt(selectedRow()), SmartFilter(SmartFilter::Kind::Favorites));
}
