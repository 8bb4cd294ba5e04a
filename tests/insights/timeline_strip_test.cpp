/*
 * Tests the timeline's pieces on lines of console launches and games built in memory. It covers
 * which launches each filter keeps, which consoles a library's platforms own, how years map to
 * decade eras with their labels and colours, where the strip puts its nodes and decade capsules,
 * and how the ribbon behind them is sized and coloured. TimelineItems keeps its games alive while
 * the line is in use, because each TimelineItem points at one. Only the trophy test needs a store,
 * to give games real columns.
 */
#include "insights/timeline_eras.h"
#include "insights/timeline_filter.h"
#include "insights/timeline_strip.h"
#include "library_fixture.h"
#include "model/color_hex.h"
#include "model/console_launches.h"
#include "model/game.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Launches and games on one line, built from a compact description.
class TimelineItems
{
public:
    // Each game is released on 1 June of the given year; an untitled one is numbered by its place
    // among the games made so far.
    TimelineItems& game(int year, const QString& title = {})
    {
        Game::Init init;
        init.title = title.isEmpty() ? QStringLiteral("Game %1").arg(m_games.size() + 1) : title;
        init.releaseDate = QDateTime(QDate(year, 6, 1), QTime(0, 0));
        // Games sit behind unique_ptr, so growing the vector never moves a game that the items
        // already point at.
        m_games.push_back(std::make_unique<Game>(init));
        m_items.append(TimelineItem(m_games.back().get()));
        return *this;
    }
    // Appends every launch whose name matches exactly, and nothing for an unknown name.
    TimelineItems& launch(const QString& name)
    {
        for (const ConsoleEvent& event : consoleLaunches())
            if (event.name == name)
                m_items.append(TimelineItem(event));
        return *this;
    }
    const QList<TimelineItem>& items() const { return m_items; }

private:
    std::vector<std::unique_ptr<Game>> m_games;
    QList<TimelineItem> m_items;
};

// Games give their title and launches their console's name, so a whole line compares as plain
// text.
QStringList namesOf(const QList<TimelineItem>& items)
{
    QStringList names;
    for (const TimelineItem& item : items)
        names.append(item.isGame() ? item.game()->title() : item.console()->name);
    return names;
}

// Indices of the nodes that show a decade capsule.
QList<int> capsulesOf(const TimelineStrip& strip)
{
    QList<int> capsules;
    for (int i = 0; i < strip.count(); ++i)
        if (strip.showsDecadeCapsule(i))
            capsules.append(i);
    return capsules;
}

} // namespace

TEST(TimelineFilter, PickerOffersTheThreeFiltersInOrder)
{
    QStringList labels;
    // allTimelineFilters fixes the picker's order; rawValue gives each filter's label.
    for (TimelineFilter filter : allTimelineFilters)
        labels.append(rawValue(filter));
    EXPECT_EQ(labels, (QStringList{"All Consoles", "My Consoles", "Games Only"}));
}

TEST(TimelineFilter, OwnedConsoles)
{
    struct Case
    {
        const char* console;
        QStringList platforms;
        bool owned;
    };
    // A launch is owned when either name contains the other, ignoring case. Some pairs match with
    // neither name inside the other, such as Genesis and Sega Mega Drive, while SNES and Nintendo
    // Entertainment System do not. An empty platform list owns nothing.
    const Case cases[] = {
        {"NES", {"Nintendo Entertainment System"}, true},
        {"NES", {"SNES"}, true}, // contained in the platform's name
        {"NES", {"Super NES"}, true},
        {"SNES", {"Super Nintendo"}, true},
        {"SNES", {"snes"}, true},
        {"SNES", {"Nintendo Entertainment System"}, false},
        {"Genesis", {"Sega Mega Drive"}, true},
        {"Series X/S", {"Xbox Series X"}, true},
        {"PlayStation 4", {"PlayStation"}, true}, // the platform's name is contained in the launch's
        {"PlayStation", {"PlayStation 4"}, true},
        {"Wii", {"Wii U"}, true},
        {"Wii U", {"Wii"}, true},
        {"Xbox One", {"PC", "Nintendo Switch"}, false},
        {"Nintendo Switch", {"PC", "nintendo switch"}, true},
        {"PC", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.console) + " / " + c.platforms.join(u',').toStdString());
        EXPECT_EQ(isOwnedConsole(QString::fromUtf8(c.console), c.platforms), c.owned);
    }
}

TEST(TimelineFilter, KeepsEveryGameAndTheLaunchesTheFilterChooses)
{
    TimelineItems line;
    line.launch("NES").game(1986, "Zelda").launch("SNES").game(1992, "Kart").launch("PlayStation").game(1997, "FF7");
    // Of these launches only SNES is owned: "Super Nintendo" names it, but names neither NES nor
    // PlayStation.
    const QStringList platforms{"Super Nintendo"};

    EXPECT_EQ(namesOf(timelineItemsShown(line.items(), TimelineFilter::All, platforms)),
              (QStringList{"NES", "Zelda", "SNES", "Kart", "PlayStation", "FF7"}));
    // Owned drops the unowned launches but keeps every game in its place.
    EXPECT_EQ(namesOf(timelineItemsShown(line.items(), TimelineFilter::Owned, platforms)),
              (QStringList{"Zelda", "SNES", "Kart", "FF7"}));
    EXPECT_EQ(namesOf(timelineItemsShown(line.items(), TimelineFilter::None, platforms)),
              (QStringList{"Zelda", "Kart", "FF7"}));
    // A library without platform names owns no console, and still shows its games.
    EXPECT_EQ(namesOf(timelineItemsShown(line.items(), TimelineFilter::Owned, {})),
              (QStringList{"Zelda", "Kart", "FF7"}));
}

TEST(TimelineEras, YearsMapToDecadesAtTheBounds)
{
    struct Case
    {
        int year;
        int era;
        const char* label;
        const char* color;
    };
    // Years before 1980 all fall in era 0 and years from 2020 on in era 5, so even years 1 and
    // 9999 give a valid index into the label table.
    const Case cases[] = {
        {1, 0, "1970s", "#D96B27"},    {1950, 0, "1970s", "#D96B27"}, {1972, 0, "1970s", "#D96B27"},
        {1979, 0, "1970s", "#D96B27"}, {1980, 1, "1980s", "#E52E71"}, {1989, 1, "1980s", "#E52E71"},
        {1990, 2, "1990s", "#00A896"}, {2009, 3, "2000s", "#028090"}, {2019, 4, "2010s", "#3A86EF"},
        {2020, 5, "2020s", "#7209B7"}, {2031, 5, "2020s", "#7209B7"}, {9999, 5, "2020s", "#7209B7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        const int era = decadeIndex(c.year);
        EXPECT_EQ(era, c.era);
        EXPECT_EQ(timelineEraLabels[era], QLatin1String(c.label));
        EXPECT_EQ(hexFromColor(timelineEraColor(era)), QLatin1String(c.color));
    }
}

TEST(TimelineStrip, NodesAdvance192PointsPerItemAfterThePadding)
{
    TimelineItems line;
    line.game(2001).game(2002).game(2003);
    const TimelineStrip strip(line.items());
    // Node i starts at 32 + 192 × i: 32 of padding, then 160 of node and 32 of gap per item.
    EXPECT_EQ(TimelineStrip::nodeLeft(0), 32);
    EXPECT_EQ(TimelineStrip::nodeLeft(1), 224);
    EXPECT_EQ(TimelineStrip::nodeLeft(2), 416);
    EXPECT_EQ(strip.rowWidth(), 608); // 32 + 3 × 160 + 2 × 32 + 32
    // An empty strip is just the two paddings, 32 + 32.
    EXPECT_EQ(TimelineStrip().rowWidth(), 64);

    using Range = std::optional<std::pair<int, int>>;
    EXPECT_EQ(strip.nodesBetween(0, 31), Range());            // the padding alone
    EXPECT_EQ(strip.nodesBetween(0, 32), Range({0, 0}));
    EXPECT_EQ(strip.nodesBetween(193, 223), Range());         // between two nodes
    // Edges count as touching: node 0 ends at 192 and node 1 begins at 224, so this range takes
    // both.
    EXPECT_EQ(strip.nodesBetween(192, 224), Range({0, 1}));
    // A range past both ends clamps to every node.
    EXPECT_EQ(strip.nodesBetween(-500, 5000), Range({0, 2}));
    EXPECT_EQ(TimelineStrip().nodesBetween(0, 100), Range());
}

TEST(TimelineStrip, CapsulesMarkTheFirstNodeAndEveryChangeOfEraAfterAFilterChange)
{
    TimelineItems line;
    line.launch("Atari 8-bit").game(1984).launch("NES").game(1986).launch("Neo Geo").game(1990).game(1993);
    const TimelineStrip all(line.items());
    // Capsules fall at 0, at 1 where the era changes after the Atari launch, and at 4 where the
    // Neo Geo launch opens the next era. NES and the 1986 game stay in the era of the 1984 game.
    EXPECT_EQ(capsulesOf(all), (QList<int>{0, 1, 4}));

    const TimelineStrip gamesOnly(timelineItemsShown(line.items(), TimelineFilter::None, {}));
    // Capsules are found again on the filtered list: the games of 1984, 1986, 1990 and 1993 change
    // era only at index 2.
    EXPECT_EQ(capsulesOf(gamesOnly), (QList<int>{0, 2}));
}

TEST(TimelineStrip, RibbonTakesOneEraColourPerItemAndReachesPastTheRow)
{
    // An empty strip has no ribbon.
    EXPECT_FALSE(TimelineStrip().ribbon());

    TimelineItems one;
    one.game(2020);
    const auto single = TimelineStrip(one.items()).ribbon();
    ASSERT_TRUE(single);
    EXPECT_EQ(single->itemCount, 1);
    // The ribbon is 192 wide per item plus 600, so 792 for one item and 1176 for three, and it
    // starts 300 left of the row.
    EXPECT_EQ(single->totalWidth, 792);
    EXPECT_EQ(single->left, -300);

    // A launch's stop is its era's colour, not the console's own.
    TimelineItems three;
    three.launch("NES").game(1995).launch("Xbox");
    const TimelineStrip strip(three.items());
    const auto ribbon = strip.ribbon();
    ASSERT_TRUE(ribbon);
    EXPECT_EQ(ribbon->itemCount, 3);
    EXPECT_EQ(ribbon->totalWidth, 1176);
    EXPECT_EQ(ribbon->left, -300);
    QStringList stops;
    for (int i = 0; i < 3; ++i)
        stops.append(hexFromColor(strip.ribbonStop(i)));
    // One stop per item, each in its era's colour: NES in the 1980s, the 1995 game in the 1990s
    // and the Xbox launch in the 2000s.
    EXPECT_EQ(stops, (QStringList{"#E52E71", "#00A896", "#028090"}));
}

class TimelineTrophy : public LibraryFixture
{
};

TEST_F(TimelineTrophy, GoesByTheColumnsCategoryNotItsName)
{
    // A Finished category shows a trophy, whatever the column is called.
    const Game* finishedElsewhere = addGame(addColumn(ColumnCategory::Finished, QStringLiteral("Beaten")));
    const Game* namedCompleted = addGame(addColumn(ColumnCategory::Playing, QStringLiteral("Completed")));
    Game::Init loose;
    loose.title = QStringLiteral("Loose");
    // Built but never inserted, so the game has no column and gets no trophy.
    const Game withoutColumn(loose);
    EXPECT_TRUE(showsTrophy(*finishedElsewhere));
    EXPECT_FALSE(showsTrophy(*namedCompleted));
    EXPECT_FALSE(showsTrophy(withoutColumn));
}
