/*
 * Checks the table of history days, the lookup of a day's facts, and the list of fun facts with
 * its random draw. historyDays holds the keyed table, historyDayKey turns a local date into its
 * key, and historicalFacts maps a date-time to that day's texts. The tests pin the table's keys,
 * counts and quoted texts, and the form of every text. funFacts is the fixed list,
 * drawFunFactIndex draws an index from a caller's generator, and drawFunFact draws a text.
 * sentenceCount is shared by both groups to hold each text to two sentences.
 */
#include "extras/fun_facts.h"
#include "extras/history_facts.h"
#include "support/default_locale.h"
#include "support/local_time_zone.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

namespace {

// Built in local time, so the local date is the one named.
QDateTime localNoon(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0));
}

// Sentences end in a full stop, an exclamation or a question mark followed by a capital;
// the one in "Bros." is no end.
int sentenceCount(const QString& text)
{
    // The lookbehind skips the dot in "Bros.". A boundary also needs whitespace and then a capital
    // or quote, so a final full stop counts as none: "In 2000, X did this. It sold well." has one
    // boundary, so two sentences. The pattern is static so it is compiled once.
    static const QRegularExpression boundary(QStringLiteral("(?<!Bros)[.!?]\\s+(?=[A-Z\"'])"));
    return int(text.count(boundary)) + 1;
}

} // namespace

TEST(HistoryFacts, TheTableHoldsItsDaysInAscendingOrderWithTheirCounts)
{
    // Per month: each day with more than one text, and how many texts the month has.
    const QMap<QString, int> textsPerDay = {{"06-23", 2}, {"07-23", 3}, {"11-18", 2}, {"11-23", 2}};
    const QMap<QString, QStringList> daysPerMonth = {
        {"01", {"21", "26", "31"}},
        {"02", {"04", "21", "25", "27"}},
        {"03", {"04", "20"}},
        {"04", {"01", "21", "28"}},
        {"05", {"01", "22", "24"}},
        {"06", {"06", "23", "27"}},
        {"07", {"06", "09", "15", "23", "25"}},
        {"08", {"01", "23"}},
        {"09", {"09", "12", "13", "17", "20", "29"}},
        {"10", {"02", "04", "13", "18", "27", "30"}},
        {"11", {"15", "18", "19", "21", "23", "29"}},
        {"12", {"03", "10"}},
    };
    // QMap iterates its keys in ascending order, and the zero-padded strings sort like the dates,
    // so this list is the expected ascending order.
    QStringList expectedKeys;
    for (auto month = daysPerMonth.begin(); month != daysPerMonth.end(); ++month)
        for (const QString& day : month.value())
            expectedKeys << month.key() + u'-' + day;

    QStringList keys;
    int texts = 0;
    for (const HistoryDay& day : historyDays()) {
        keys << day.key;
        texts += int(day.texts.size());
        EXPECT_EQ(day.texts.size(), textsPerDay.value(day.key, 1)) << day.key.toStdString();
        // Each key is a real day of a leap year, written as the sheet looks it up.
        const QDate date = QDate::fromString(QStringLiteral("2024-") + day.key, QStringLiteral("yyyy-MM-dd"));
        ASSERT_TRUE(date.isValid()) << day.key.toStdString();
        EXPECT_EQ(historyDayKey(date), day.key);
    }
    EXPECT_EQ(keys, expectedKeys); // ascending, unique, exactly these
    // 45 days, four of them with 2 + 3 + 2 + 2 = 9 texts between them: 41 + 9 = 50 texts.
    EXPECT_EQ(keys.size(), 45);
    EXPECT_EQ(texts, 50);
}

TEST(HistoryFacts, TheQuotedTextsStandAtTheirPlaces)
{
    struct Quote
    {
        QDate day;
        int index;
        QString text;
    };
    const QList<Quote> quotes = {
        {{2024, 1, 21}, 0, "In 1999, Super Smash Bros. debuted on the N64 in Japan, spawning one of the biggest crossover "
                           "fighting franchises in gaming history."},
        {{2024, 3, 4}, 0, "In 2000, Sony launched the PlayStation 2 in Japan. It went on to become the best-selling "
                          "video game console in history."},
        {{2024, 5, 1}, 0, "Today is National Mother Goose Day, a celebration dedicated to nursery rhymes, classic "
                          "folklore, and centuries of goose-inspired storytelling."},
        {{2024, 7, 23}, 1, "In 2001, Max Payne was released, introducing 'bullet time' to video games."},
        {{2024, 7, 23}, 2, "In 1985, the Commodore Amiga 1000 was introduced at the Lincoln Center in NY."},
        {{2024, 9, 20}, 0, "In 2019, House House released Untitled Goose Game. Millions of players embraced stealth, "
                           "chaos, and a dedicated honk button."},
        {{2024, 12, 10}, 0, "In 1993, id Software released 'Doom', a seminal title that popularized the FPS genre and "
                            "online multiplayer gaming."},
    };
    for (const Quote& quote : quotes) {
        // Index 0 is each day's first text, and 07-23 carries its second and third at indexes 1
        // and 2.
        const QStringList facts = historicalFacts(quote.day.startOfDay());
        ASSERT_GT(facts.size(), quote.index) << quote.day.toString().toStdString();
        EXPECT_EQ(facts[quote.index], quote.text);
    }
    // The 23 July key is found whatever the year, here 2025.
    EXPECT_EQ(historicalFacts(localNoon(2025, 7, 23)).size(), 3);
}

TEST(HistoryFacts, EveryTextKeepsItsForm)
{
    static const QRegularExpression yearOpening(QStringLiteral("^In \\d{4}, "));
    int yearTexts = 0;
    for (const HistoryDay& day : historyDays()) {
        for (const QString& text : day.texts) {
            SCOPED_TRACE(text.toStdString());
            EXPECT_GE(text.size(), 54);
            EXPECT_LE(text.size(), 159);
            EXPECT_TRUE(text.endsWith(u'.') || text.endsWith(u'!'));
            EXPECT_LE(sentenceCount(text), 2);
            // The two Goose Day entries are the only ones that do not open with a year, so 50 - 2
            // = 48 year texts.
            if (day.key == QLatin1String("05-01") || day.key == QLatin1String("09-29")) {
                EXPECT_TRUE(text.startsWith(QLatin1String("Today is ")));
                EXPECT_TRUE(text.contains(QLatin1String("Goose Day")));
            } else {
                EXPECT_TRUE(yearOpening.match(text).hasMatch());
                ++yearTexts;
            }
        }
    }
    EXPECT_EQ(yearTexts, 48);
}

TEST(HistoryFacts, DaysWithoutAnEntryGiveNothing)
{
    // 29 February and 1 January are days without an entry; an invalid QDateTime gives no facts
    // either.
    EXPECT_TRUE(historicalFacts(localNoon(2024, 2, 29)).isEmpty());
    EXPECT_TRUE(historicalFacts(localNoon(2025, 1, 1)).isEmpty());
    EXPECT_TRUE(historicalFacts(QDateTime()).isEmpty());
}

// The key is the Gregorian month and day of the local date in ASCII digits, whatever the
// user's locale writes.
TEST(HistoryFacts, TheKeyIsTheLocalDayInAsciiDigitsWhateverTheLocale)
{
    // With each of these locales handed to DefaultLocale, the key and the lookup must not change.
    for (const QLocale& locale : {QLocale(QLocale::Arabic, QLocale::Egypt), QLocale(QLocale::Persian, QLocale::Iran),
                                  QLocale(QLocale::Hindi, QLocale::India)}) {
        const DefaultLocale asUser(locale);
        EXPECT_EQ(historyDayKey(QDate(2024, 7, 23)), QStringLiteral("07-23"));
        EXPECT_EQ(historicalFacts(localNoon(2024, 7, 23)).size(), 3) << locale.name().toStdString();
    }

    // Midnight in Tokyo is three in the afternoon in UTC, the day before.
    const LocalTimeZone tokyo("JST-9");
    const QDateTime midnight(QDate(2024, 7, 22), QTime(15, 0), QTimeZone::utc());
    // 15:00:30 UTC on the 22nd is 00:00:30 on the 23rd in Tokyo.
    EXPECT_EQ(historicalFacts(midnight.addSecs(30)).size(), 3);
    EXPECT_TRUE(historicalFacts(midnight.addSecs(-30)).isEmpty()); // still the 22nd
}

TEST(FunFacts, TriviaThenGeeseWithTheQuotedTextsAtTheirIndexes)
{
    const QStringList& facts = funFacts();
    // 114 facts: indexes 0 to 98 are trivia, and 99 to 113, fifteen texts, are about geese.
    ASSERT_EQ(facts.size(), 114);
    const QList<std::pair<int, QString>> quotes = {
        {0, "Rhydon was the very first Pokémon ever created, which is why statues of it appear so frequently in the "
            "early games."},
        {26, "Nintendo originally started as a playing card company in 1889, long before video games existed."},
        {52, "Space Invaders was so popular in Japan that it caused a national shortage of 100-yen coins."},
        {100, "Geese mate for life; if a goose's partner dies, it will often mourn and may completely refuse to mate "
              "again."},
        {112, "Canada geese can live remarkably long lives, surviving up to 24 years in the wild."},
        {113, "Geese are highly communicative and use over 10 distinct, different vocal calls to talk to their "
              "flock, warn of danger, or claim territory."},
    };
    for (const auto& [index, text] : quotes)
        EXPECT_EQ(facts[index], text) << index;

    // There is no closing \b, so longer forms such as "goslings" or "ganders" also match;
    // case-insensitivity catches "Geese" at a sentence start.
    static const QRegularExpression goose(QStringLiteral("\\b(geese|goose|gander|gosling)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QSet<QString> distinct;
    for (int i = 0; i < facts.size(); ++i) {
        const QString& fact = facts[i];
        SCOPED_TRACE(std::to_string(i) + ": " + fact.toStdString());
        EXPECT_GE(fact.size(), 52);
        EXPECT_LE(fact.size(), 178);
        EXPECT_LE(sentenceCount(fact), 2);
        // A goose word must appear exactly from index 99 on: a trivia text naming a goose fails
        // just as a goose text without one does.
        EXPECT_EQ(goose.match(fact).hasMatch(), i >= 99);
        distinct.insert(fact);
    }
    // Equal sizes mean no text appears twice.
    EXPECT_EQ(distinct.size(), facts.size());
}

TEST(FunFacts, DrawsReachEveryIndexTheFirstAndLastIncluded)
{
    // A fixed seed makes the 5000 draws repeatable, so a failure always recurs.
    QRandomGenerator random(38);
    QSet<qsizetype> seen;
    for (int draw = 0; draw < 5000; ++draw) {
        const qsizetype index = drawFunFactIndex(random);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, funFacts().size());
        seen.insert(index);
    }
    // The first and last indexes are checked on their own, because a bound that is off by one
    // would miss one of them.
    EXPECT_TRUE(seen.contains(0));
    EXPECT_TRUE(seen.contains(113));
    EXPECT_EQ(seen.size(), funFacts().size());
    // drawFunFact takes no generator, so only the membership of its text can be checked.
    EXPECT_TRUE(funFacts().contains(drawFunFact()));
}
