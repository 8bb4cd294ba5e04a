/*
 * Checks how InsightsArchetypeTab lays out an archetype profile. With no profile it shows only a
 * notice. With a profile it shows a fixed-size radar, a level line and a title, six stat tiles and
 * six explanation rows in two lines of three. It also checks how a long title is fitted and that a
 * narrow window scrolls sideways to the last tiles. Every test builds the tab through shownTab,
 * which sizes, shows and waits for the window, so geometry is read only after layout has run.
 */
#include "insights/archetype_profile.h"
#include "insightsview/archetype_sheet_views.h"
#include "insightsview/insights_archetype_tab.h"
#include "support/hang_guard.h"
#include "widgets/fitting_label.h"
#include "widgets/palette_style.h"

#include "insights_view_fixture.h"

#include <QLabel>
#include <QScrollBar>

namespace {

// The tab is 640 high and 950 wide unless a test passes a narrower width. The wait uses EXPECT
// rather than ASSERT because gtest's ASSERT macros can only be used in functions that return void,
// and this one returns the tab.
std::unique_ptr<InsightsArchetypeTab> shownTab(const std::optional<ArchetypeProfile>& profile, int width = 950)
{
    auto tab = std::make_unique<InsightsArchetypeTab>(profile);
    tab->resize(width, 640);
    tab->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(tab.get(), HangGuardMs));
    return tab;
}

// A fixed profile shared by the tests. Its six stat values differ from their STR-to-CHA order, so
// a tile that shows the wrong stat is caught. Two stats tie at 20.
ArchetypeProfile sorcerer()
{
    ArchetypeProfile profile;
    profile.str = 20;
    profile.dex = 3;
    profile.con = 1;
    profile.int_ = 7;
    profile.wis = 20;
    profile.cha = 12;
    profile.topStats = {"STR", "WIS"};
    profile.dndClass = "Sorcerer";
    profile.classTitle = "The Instinctive Gamer";
    profile.description = "You play whatever feels right in the moment.";
    return profile;
}

} // namespace

TEST(InsightsArchetypeTab, WithoutAProfileOnlyTheNoticeShows)
{
    auto tab = shownTab(std::nullopt);
    ASSERT_TRUE(tab->notice());
    EXPECT_EQ(tab->notice()->text(), "Not enough data to calculate archetype.");
    EXPECT_FALSE(tab->radar());
    EXPECT_TRUE(tab->statBlocks().isEmpty());
    EXPECT_TRUE(tab->explanationRows().isEmpty());
    // Searching the whole content widget also catches a radar that was built but is not reachable
    // through radar().
    EXPECT_FALSE(tab->widget()->findChild<ArchetypeRadarChart*>());
}

TEST(InsightsArchetypeTab, ShowsTheClassTheTilesAndTheExplanations)
{
    auto tab = shownTab(sorcerer());
    EXPECT_FALSE(tab->notice());
    ASSERT_TRUE(tab->radar());
    EXPECT_EQ(tab->radar()->size(), QSize(280, 280));
    EXPECT_EQ(tab->levelLabel()->text(), "LEVEL 20 SORCERER");
    // The level line takes the palette's accent colour, not the default text colour.
    EXPECT_EQ(tab->levelLabel()->palette().color(QPalette::WindowText), PaletteStyle::accent(tab->palette()));
    EXPECT_EQ(tab->titleLabel()->text(), "The Instinctive Gamer");

    QStringList tiles;
    for (const StatBlockView* tile : tab->statBlocks())
        tiles << QStringLiteral("%1 %2").arg(tile->label()).arg(tile->value());
    // The tiles follow the fixed STR, DEX, CON, INT, WIS, CHA order, not the order of topStats.
    EXPECT_EQ(tiles, QStringList({"STR 20", "DEX 3", "CON 1", "INT 7", "WIS 20", "CHA 12"}));
    const StatBlockView* str = tab->statBlocks().first();
    EXPECT_EQ(str->sizeHint().width(), 50);

    // Two lines of three: STR, DEX, CON over INT, WIS, CHA.
    QStringList rows;
    for (const ExplanationStatRow* row : tab->explanationRows())
        rows << row->stat();
    EXPECT_EQ(rows, QStringList({"STR", "DEX", "CON", "INT", "WIS", "CHA"}));
    const auto& r = tab->explanationRows();
    // Rows 0 and 2 share a y, so the first line holds STR to CON, and rows 3 to 5 sit on a lower
    // line.
    EXPECT_EQ(r[0]->y(), r[2]->y());
    EXPECT_EQ(r[3]->y(), r[5]->y());
    EXPECT_GT(r[3]->y(), r[0]->y());
    EXPECT_EQ(r[3]->height(), r[5]->height()); // a line's rows are equally tall
}

// A long title wraps to two lines and shrinks, but not below 80 %, before it is cut.
TEST(InsightsArchetypeTab, ALongTitleShrinksOverTwoLinesThenIsCut)
{
    ArchetypeProfile profile = sorcerer();
    profile.classTitle = "The Extraordinarily Methodical Completionist of Every Forgotten Sidequest";
    auto tab = shownTab(profile, 700);
    const FittingLabel* title = tab->titleLabel();
    ASSERT_EQ(title->shownLines().size(), 2);
    // The roomy title below is fitted at 32 pixels. 80 % of 32 is 25.6, and in whole pixels that
    // gives 25, the floor this title stops at before it is cut.
    EXPECT_EQ(title->fittedPixelSize(), 25);
    // U+2026 is the horizontal ellipsis, so the second line ends in a cut.
    EXPECT_TRUE(title->shownLines().last().endsWith(QChar(0x2026)));

    profile.classTitle = "The Twitch-Reflex Brawler";
    auto roomy = shownTab(profile);
    // The same profile in the default 950-wide window: a short title keeps one line at full size.
    EXPECT_EQ(roomy->titleLabel()->shownLines(), QStringList({"The Twitch-Reflex Brawler"}));
    EXPECT_EQ(roomy->titleLabel()->fittedPixelSize(), 32);
}

// In a window narrower than the sheet (1366 x 768 at a scale of 2), the page scrolls
// sideways: the last tiles are reached, not cut at the window's edge.
TEST(InsightsArchetypeTab, InANarrowWindowTheLastTilesScrollIntoView)
{
    auto tab = std::make_unique<InsightsArchetypeTab>(sorcerer());
    // 683 is half of 1366, the logical width of that screen at a scale of 2.
    tab->resize(683, 300);
    tab->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get(), HangGuardMs));
    QScrollBar* sideways = tab->horizontalScrollBar();
    ASSERT_TRUE(sideways->isVisible());
    QWidget* viewport = tab->viewport();
    // Maps the tile's origin into viewport coordinates and requires the whole tile rectangle to
    // lie inside the viewport.
    const auto inView = [viewport](const QWidget* tile) {
        return viewport->rect().contains(QRect(tile->mapTo(viewport, QPoint()), tile->size()));
    };
    // mid(4) takes the last two tiles, WIS and CHA. Zero margins ask for the tile itself to be
    // scrolled fully into view.
    for (StatBlockView* tile : tab->statBlocks().mid(4)) {
        SCOPED_TRACE(tile->label().toStdString());
        tab->ensureWidgetVisible(tile, 0, 0);
        EXPECT_TRUE(inView(tile));
    }
}
