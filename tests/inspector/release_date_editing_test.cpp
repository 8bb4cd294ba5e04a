/*
 * Tests the release date editing of the inspector. parseTypedDate and formatDraftDate turn typed
 * text into a local-midnight date and back again. ReleaseDateEditing keeps a draft string, and a
 * commit, a calendar pick or a clear writes that draft into the panel's shown game. Each write is
 * checked against the undo stack, both its index and its last step name, and against the step name
 * that typedDateStep predicts before the commit. Tests run in a zone ahead of UTC, where 20:00 UTC
 * on March 4 is already March 5.
 */
#include "inspector/release_date_editing.h"
#include "inspector_test_support.h"
#include "support/default_locale.h"
#include "support/local_time_zone.h"

namespace {

// Local midnight of a day, in the zone the test runs in.
QDateTime midnight(int year, int month, int day)
{
    // startOfDay with Qt::LocalTime gives 00:00 in whatever zone is in force when it is called, so
    // the same day yields different instants in different zones.
    return QDate(year, month, day).startOfDay(Qt::LocalTime);
}

// Adds only the zone to the inspector fixture. The zone lives for the whole test, so every
// midnight built in a test body uses it.
class ReleaseDateEditingTest : public InspectorTest
{
protected:
    // Far from UTC, so a local midnight is not a UTC one.
    LocalTimeZone zone{"JST-9"};
};

} // namespace

TEST(ParseTypedDate, ReadsEachPatternAsLocalMidnightAndTwoDigitYearsByAWindow)
{
    // A plain TEST has no fixture, so it sets the same zone itself for as long as the test runs.
    const LocalTimeZone zone("JST-9");
    const struct
    {
        const char* text;
        std::optional<QDate> day;
    } cases[] = {
        {" \t3/5/2021 \n", QDate(2021, 3, 5)},
        {"03/05/2021", QDate(2021, 3, 5)},
        {"12/31/1999", QDate(1999, 12, 31)},
        {"2021-03-05", QDate(2021, 3, 5)},
        {"2021-3-5", QDate(2021, 3, 5)},
        {"03/05/21", QDate(2021, 3, 5)},
        {"2021", QDate(2021, 1, 1)},
        {"0044", QDate(44, 1, 1)},
        // Two-digit years fall in 1945 to 2044 when the current year is 2025, in every pattern.
        {"3/5/21", QDate(2021, 3, 5)},
        {"3/5/85", QDate(1985, 3, 5)},
        {"1/1/45", QDate(1945, 1, 1)},
        {"1/1/44", QDate(2044, 1, 1)},
        {"44-06-07", QDate(2044, 6, 7)},
        {"85", QDate(1985, 1, 1)},
        // No date.
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"soon", std::nullopt},
        {"2/30/2021", std::nullopt},
        {"13/1/2021", std::nullopt},
        {"3/5/202", std::nullopt},
        {"3/5/2021 extra", std::nullopt},
        {"5.3.2021", std::nullopt},
        {"0/5/2021", std::nullopt},
    };
    for (const auto& c : cases) {
        // The current year is passed as 2025, which fixes the two-digit window whatever the clock
        // says. "85" gives 1985 because 2085 would be past 2044, while "44" stays at 2044.
        const std::optional<QDateTime> parsed = parseTypedDate(QString::fromUtf8(c.text), 2025);
        // A case with no day expects no value at all. A month of 13, February 30, a three-digit
        // year, trailing words and the dotted form all give nullopt.
        if (!c.day) {
            EXPECT_FALSE(parsed.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.day->startOfDay(Qt::LocalTime)) << c.text;
        // Besides the instant matching, the wall time in the local zone must read 00:00.
        EXPECT_EQ(parsed->toLocalTime().time(), QTime(0, 0)) << c.text;
    }
}

TEST(ParseTypedDate, ReadsBackWhatTheFieldShowsInEveryLocale)
{
    const LocalTimeZone zone("JST-9");
    // Years 44 and 12021 must read back as themselves. So the field may not show year 44 in a form
    // the two-digit window would move, and parseTypedDate must accept the five-digit year the
    // field shows.
    const QDateTime dates[] = {
        midnight(2021, 3, 5),
        // Late in the UTC evening is the next day here: the field shows the local day.
        QDateTime(QDate(2021, 3, 4), QTime(20, 0), QTimeZone::utc()),
        midnight(44, 3, 15),
        midnight(12021, 1, 1),
    };
    // Each default locale has its own date forms, yet the draft text must parse back to the same
    // local day under every one of them.
    for (const char* name : {"en_US", "ar_EG", "de_DE", "C"}) {
        const DefaultLocale locale{QLocale(QString::fromLatin1(name))};
        for (const QDateTime& date : dates) {
            const QString shown = formatDraftDate(date);
            const std::optional<QDateTime> read = parseTypedDate(shown);
            ASSERT_TRUE(read.has_value()) << name << " " << shown.toStdString();
            EXPECT_EQ(read->date(), date.toLocalTime().date()) << name << " " << shown.toStdString();
        }
    }
    // Outside the locale loop, the text is month/day/year without leading zeros. The 20:00 UTC
    // instant on March 4 shows as 3/5 because it is March 5 locally, and no date shows as an empty
    // string.
    EXPECT_EQ(formatDraftDate(midnight(2021, 3, 5)), QStringLiteral("3/5/2021"));
    EXPECT_EQ(formatDraftDate(QDateTime(QDate(2021, 3, 4), QTime(20, 0), QTimeZone::utc())), QStringLiteral("3/5/2021"));
    EXPECT_EQ(formatDraftDate(std::nullopt), QString());
}

TEST_F(ReleaseDateEditingTest, ACommitStoresWhatTheDraftReadsAndNamesOnlyARealChange)
{
    const auto panel = makePanel(game, context.get());
    ReleaseDateEditing editing(*panel, nullptr);
    // This is 15:42 rather than midnight. A commit without typing rewrites it to that day's 00:00,
    // which counts as a change and records a step.
    const QDateTime notAtMidnight = QDateTime(QDate(2019, 5, 28), QTime(15, 42), Qt::LocalTime);
    const struct
    {
        const char* name;
        std::optional<QDateTime> stored;
        const char* typed; // null: commit without typing
        std::optional<QDateTime> expected;
        bool recorded;
    } cases[] = {
        {"padded", std::nullopt, " 3/5/2021 ", midnight(2021, 3, 5), true},
        {"same day in another pattern", midnight(2021, 3, 5), "2021-03-05", midnight(2021, 3, 5), false},
        {"unreadable with a date", midnight(2021, 3, 5), "someday", midnight(2021, 3, 5), false},
        {"unreadable without one", std::nullopt, "someday", std::nullopt, false},
        {"the German form", midnight(2019, 5, 28), "28.05.2019", midnight(2019, 5, 28), false},
        {"empty with a date", midnight(2021, 3, 5), "", std::nullopt, true},
        {"blank with a date", midnight(2021, 3, 5), " \t", std::nullopt, true},
        {"not at midnight, untouched", notAtMidnight, nullptr, midnight(2019, 5, 28), true},
        {"at midnight, untouched", midnight(2019, 5, 28), nullptr, midnight(2019, 5, 28), false},
    };
    for (const auto& c : cases) {
        game->setReleaseDate(c.stored);
        endTurn();
        // Counting starts after the stored date is set and the turn has ended, so only the commit
        // can add to the index.
        const int steps = context->undoStack()->index();
        if (c.typed)
            editing.setDraftDateString(QString::fromUtf8(c.typed));
        // typedDateStep tells before the commit whether a step will be recorded, and under which
        // name. It gives nullopt when the text is unreadable, names the same day, or is the German
        // form.
        EXPECT_EQ(editing.typedDateStep(), c.recorded ? std::optional(QStringLiteral("Edit Release Date")) : std::nullopt)
            << "told beforehand: " << c.name;
        editing.commitTypedDate();
        endTurn();
        EXPECT_EQ(game->releaseDate(), c.expected) << c.name;
        // After the commit, the draft is rewritten to the stored value's text. An unreadable
        // "someday" gives way to "3/5/2021", and a cleared date gives an empty string.
        EXPECT_EQ(editing.draftDateString(), formatDraftDate(c.expected)) << c.name;
        EXPECT_EQ(context->undoStack()->index(), steps + (c.recorded ? 1 : 0)) << c.name;
        if (c.recorded) {
            EXPECT_EQ(lastUndoName(), QStringLiteral("Edit Release Date")) << c.name;
        }
    }

    // Once rewritten to midnight, a second commit records nothing.
    game->setReleaseDate(notAtMidnight);
    endTurn();
    editing.commitTypedDate();
    endTurn();
    // Counting starts only after the first commit has moved 15:42 to midnight, so the second
    // commit finds the draft equal to the stored date.
    const int steps = context->undoStack()->index();
    editing.commitTypedDate();
    endTurn();
    EXPECT_EQ(context->undoStack()->index(), steps);
}

TEST_F(ReleaseDateEditingTest, TheCalendarStoresItsPickAsItComesAndClearDateClosesIt)
{
    const auto panel = makePanel(game, context.get());
    ReleaseDateEditing editing(*panel, nullptr);
    const QDateTime now(QDate(2025, 6, 1), QTime(9, 30), Qt::LocalTime);
    // With no date stored, the picker opens on the time it is given; once a date is stored, it
    // opens on that date.
    EXPECT_EQ(editing.pickerDate(now), now);

    editing.toggleDatePicker();
    EXPECT_TRUE(editing.isShowingDatePicker());
    const QDateTime picked(QDate(2017, 3, 3), QTime(9, 30), Qt::LocalTime);
    editing.setReleaseDateFromPicker(picked);
    endTurn();
    // A pick keeps its time of day, 9:30, unlike a typed commit, which moves to midnight, yet the
    // draft still shows only the day.
    EXPECT_EQ(game->releaseDate(), picked) << "no rounding to midnight";
    EXPECT_EQ(editing.pickerDate(now), picked);
    EXPECT_EQ(editing.draftDateString(), QStringLiteral("3/3/2017"));
    EXPECT_EQ(lastUndoName(), QStringLiteral("Edit Release Date"));
    EXPECT_TRUE(editing.isShowingDatePicker()) << "a pick leaves the popover open";

    // Clearing records a step under its own name and also closes the popover, which a pick does
    // not.
    editing.clearReleaseDate();
    endTurn();
    EXPECT_EQ(game->releaseDate(), std::nullopt);
    EXPECT_EQ(editing.draftDateString(), QString());
    EXPECT_EQ(lastUndoName(), QStringLiteral("Clear Release Date"));
    EXPECT_FALSE(editing.isShowingDatePicker());
}

TEST_F(ReleaseDateEditingTest, TheDraftFollowsTheStoredDateAndTheShownGame)
{
    // The other game gets its date before the panel exists, so switching to it has to read the
    // date afresh.
    other->setReleaseDate(midnight(2022, 2, 25));
    endTurn();
    const auto panel = makePanel(game, context.get());
    ReleaseDateEditing editing(*panel, nullptr);
    EXPECT_EQ(editing.draftDateString(), QString());

    // A draft never committed is lost when the stored date changes.
    editing.setDraftDateString(QStringLiteral("1/2/20"));
    // The stored date is changed from outside the editor with no commit in between; the draft
    // takes the new date's text.
    game->setReleaseDate(midnight(2020, 1, 3));
    EXPECT_EQ(editing.draftDateString(), QStringLiteral("1/3/2020"));

    // Switching the shown game reloads the draft from that game, and the later commit writes to it
    // alone, while the first game keeps January 3, 2020.
    panel->setGame(other);
    EXPECT_EQ(editing.draftDateString(), QStringLiteral("2/25/2022"));
    editing.setDraftDateString(QStringLiteral("2026"));
    editing.commitTypedDate();
    endTurn();
    EXPECT_EQ(other->releaseDate(), midnight(2026, 1, 1));
    EXPECT_EQ(game->releaseDate(), midnight(2020, 1, 3));

    // Without an undo manager the edit is made all the same.
    const auto unnamed = makePanel(game, nullptr);
    ReleaseDateEditing withoutUndo(*unnamed, nullptr);
    withoutUndo.clearReleaseDate();
    endTurn();
    EXPECT_EQ(game->releaseDate(), std::nullopt);
    // The clear, made through a panel without an undo manager, names no step.
    EXPECT_EQ(lastUndoName(), QString());
}
