/*
 * Checks which change signals InsightsViewModel emits on calculate. kSignals lists each notifying
 * signal in the order a calculation stores its property, with a flag on the six emitted every
 * time. Announcements connects to all of them and records the names in arrival order, and take
 * returns and clears that record. The fixture builds a three-column board on which every figure
 * moves from its initial value, so a first calculation must announce everything and later ones
 * only the flagged six plus whatever moved.
 */
#include "insights/insights_view_model.h"
#include "library_fixture.h"

#include <QSet>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using Init = Game::Init;
using Signal = void (InsightsViewModel::*)();

// Pairs a name with a member-function pointer, so one table drives both the connections and the
// expected name lists.
struct NamedSignal
{
    const char* name;
    Signal signal;
    bool always; // announced on every calculation
};

// In the order a calculation stores the properties.
const NamedSignal kSignals[] = {
    {"allGames", &InsightsViewModel::allGamesChanged, false},
    {"genreStats", &InsightsViewModel::genreStatsChanged, true},
    {"uniquePlatforms", &InsightsViewModel::uniquePlatformsChanged, false},
    {"platformCounts", &InsightsViewModel::platformCountsChanged, true},
    {"lengthDistribution", &InsightsViewModel::lengthDistributionChanged, true},
    {"timelineItems", &InsightsViewModel::timelineItemsChanged, true},
    {"oldestGame", &InsightsViewModel::oldestGameChanged, false},
    {"totalPlaytime", &InsightsViewModel::totalPlaytimeChanged, false},
    {"ratedCount", &InsightsViewModel::ratedCountChanged, false},
    {"avgRating", &InsightsViewModel::avgRatingChanged, false},
    {"avgMetascore", &InsightsViewModel::avgMetascoreChanged, false},
    {"criticalBias", &InsightsViewModel::criticalBiasChanged, false},
    {"archetypeProfile", &InsightsViewModel::archetypeProfileChanged, true},
    {"totalValue", &InsightsViewModel::totalValueChanged, false},
    {"backlogValue", &InsightsViewModel::backlogValueChanged, false},
    {"completedValue", &InsightsViewModel::completedValueChanged, false},
    {"droppedValue", &InsightsViewModel::droppedValueChanged, false},
    {"costPerHour", &InsightsViewModel::costPerHourChanged, false},
    {"platformValues", &InsightsViewModel::platformValuesChanged, true},
};

// Every announcement of one model, in the order they came.
class Announcements
{
public:
    // The model is the connection context, so the connections end with the model. Each lambda
    // holds this, so the recorder must outlive every emission it hears.
    explicit Announcements(InsightsViewModel& model)
    {
        for (const NamedSignal& s : kSignals)
            QObject::connect(&model, s.signal, &model, [this, name = s.name] { m_heard.push_back(name); });
    }
    // std::exchange returns the record and leaves it empty, so each check sees only the signals
    // since the previous take.
    std::vector<std::string> take() { return std::exchange(m_heard, {}); }

private:
    std::vector<std::string> m_heard;
};

// Keeps kSignals order, so expected lists match the store order that calculate follows.
std::vector<std::string> names(bool (*keep)(const NamedSignal&))
{
    std::vector<std::string> result;
    for (const NamedSignal& s : kSignals)
        if (keep(s))
            result.push_back(s.name);
    return result;
}

// kSignals is defined earlier in this unit and so is initialised before these lists are built.
const std::vector<std::string> kAlways = names([](const NamedSignal& s) { return s.always; });
const std::vector<std::string> kEverything = names([](const NamedSignal&) { return true; });

class InsightsAnnouncements : public LibraryFixture
{
protected:
    // A board on which every figure moves away from its initial value.
    void SetUp() override
    {
        LibraryFixture::SetUp();
        backlog = addColumn(ColumnCategory::Backlog);
        BoardColumn* finished = addColumn(ColumnCategory::Finished);
        BoardColumn* abandoned = addColumn(ColumnCategory::Abandoned);
        // Every game gets metascore 80 alongside its own rating, so the average critic score and
        // the critical bias both move away from their initial values.
        auto fill = [](const char* genres, const char* platforms, double time, qint64 rating, int year) {
            return [=](Init& g) {
                g.genres = QString::fromLatin1(genres);
                g.platforms = QString::fromLatin1(platforms);
                g.timeToBeat = time;
                g.myRating = rating;
                g.metascore = 80;
                g.releaseDate = QDateTime(QDate(year, 1, 1), QTime(0, 0));
            };
        };
        first = addGame(backlog, fill("Action", "PC", 12, 90, 2010));
        addGame(finished, fill("Puzzle", "Wii", 8, 75, 2008));
        addGame(abandoned, fill("RPG", "PC", 60, 0, 2015));
    }

    BoardColumn* backlog = nullptr;
    Game* first = nullptr;
    // A fresh fixture, and so a fresh model, is built for each test, so the first calculate in a
    // test really is the first.
    InsightsViewModel model;
};

} // namespace

TEST_F(InsightsAnnouncements, TheFirstCalculationAnnouncesEveryPropertyInStoreOrder)
{
    // Connected before the first calculation, so all 19 names must arrive in table order.
    Announcements heard(model);
    model.calculate(columns());
    EXPECT_EQ(heard.take(), kEverything);
}

TEST_F(InsightsAnnouncements, AnUnchangedLibraryAnnouncesOnlyTheSixAlwaysAnnouncedProperties)
{
    model.calculate(columns());
    const QList<GenreStat> before = model.genreStats();
    const double value = model.totalValue();

    Announcements heard(model);
    model.calculate(columns());
    EXPECT_EQ(heard.take(), kAlways);

    EXPECT_EQ(model.totalValue(), value);
    ASSERT_EQ(model.genreStats().size(), before.size());
    // Genre rows get new ids on each calculation while names and order stay; with every id
    // distinct, the set holds twice the row count.
    QSet<QUuid> ids;
    for (qsizetype i = 0; i < before.size(); ++i) {
        EXPECT_EQ(model.genreStats()[i].name, before[i].name);
        EXPECT_NE(model.genreStats()[i].id, before[i].id);
        ids.insert(model.genreStats()[i].id);
        ids.insert(before[i].id);
    }
    EXPECT_EQ(ids.size(), 2 * before.size());
}

TEST_F(InsightsAnnouncements, OnlyTheFiguresThatMovedAreAnnounced)
{
    model.calculate(columns());
    Announcements heard(model);
    auto heardBesidesAlways = [&] {
        std::vector<std::string> rest;
        for (const std::string& name : heard.take())
            if (std::find(kAlways.begin(), kAlways.end(), name) == kAlways.end())
                rest.push_back(name);
        return rest;
    };

    // Going from 90 to 50 moves only the average rating and the bias; a non-zero rating keeps the
    // rated count unchanged.
    first->setMyRating(50); // still rated, so the count stays
    model.calculate(columns());
    EXPECT_EQ(heardBesidesAlways(), (std::vector<std::string>{"avgRating", "criticalBias"}));

    // Same records in another order: the list differs position by position.
    model.calculate({columns()[1], columns()[0], columns()[2]});
    // Only the game list moved; sums, averages and per-genre figures don't depend on column order.
    EXPECT_EQ(heardBesidesAlways(), (std::vector<std::string>{"allGames"}));

    // Same values on another record: identity decides, not the fields.
    model.calculate(columns());
    // Discards the signals from returning to the original order, so the next check sees only the
    // new game's effect.
    heard.take();
    // Released in 1990, before every game in the fixture, so it becomes the oldest.
    Game* older = addGame(backlog, [](Init& g) { g.releaseDate = QDateTime(QDate(1990, 1, 1), QTime(0, 0)); });
    model.calculate(columns());
    const std::vector<std::string> moved = heardBesidesAlways();
    EXPECT_NE(std::find(moved.begin(), moved.end(), "oldestGame"), moved.end());
    EXPECT_EQ(model.oldestGame(), older);
    // The twin has the same date, so after the older game is removed it becomes the oldest.
    // oldestGame is announced although the field values are equal, because the record changed, and
    // allGames is announced because the list changed.
    Game* twin = addGame(backlog, [](Init& g) { g.releaseDate = QDateTime(QDate(1990, 1, 1), QTime(0, 0)); });
    context().remove(older);
    model.calculate(columns());
    EXPECT_EQ(model.oldestGame(), twin);
    EXPECT_EQ(heardBesidesAlways(), (std::vector<std::string>{"allGames", "oldestGame"}));
}

// A price that is not a number is no figure of its own, so the sums stay numbers and
// an unchanged library announces only what is always announced.
TEST_F(InsightsAnnouncements, APriceThatIsNotANumberIsNoChangeTheNextTime)
{
    // A NaN price is set on one game; the ASSERT confirms the total stays a number, and the second
    // calculation must then announce only the flagged six.
    first->setPurchasePrice(std::nan(""));
    model.calculate(columns());
    ASSERT_FALSE(std::isnan(model.totalValue()));
    Announcements heard(model);
    model.calculate(columns());
    EXPECT_EQ(heard.take(), kAlways);
}
