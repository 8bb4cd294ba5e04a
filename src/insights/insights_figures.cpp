#include "insights/insights_figures.h"

#include "insights/critical_bias.h"
#include "insights/key_order.h"
#include "model/console_launches.h"

#include <QHash>
#include <QStringTokenizer>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// Counts (or sums) per exact name. Names keep the order in which they were first seen,
// so entries with equal totals come out in the same order on every run.
template <class Amount>
class Tally
{
public:
    // Returns the name as the tally keeps it: a copy of it shares the text, where a copy
    // of `name` would allocate one per call.
    const QString& add(QStringView name, Amount amount)
    {
        // Looked up without copying the name; only a name seen for the first time is copied.
        const auto found = m_index.constFind(QString::fromRawData(name.data(), name.size()));
        if (found != m_index.constEnd()) {
            auto& entry = m_entries[size_t(*found)];
            entry.second += amount;
            return entry.first;
        }
        const QString key = name.toString();
        m_index.insert(key, qsizetype(m_entries.size()));
        return m_entries.emplace_back(key, amount).first;
    }

    const std::vector<std::pair<QString, Amount>>& entries() const { return m_entries; }

    // Replaces every amount by `fn` of it, before they are ranked.
    template <class Fn>
    void transformAmounts(Fn fn)
    {
        for (auto& entry : m_entries)
            entry.second = fn(entry.second);
    }

    // The entries by amount, largest first; equal amounts keep their order.
    std::vector<std::pair<QString, Amount>> largestFirst(size_t limit) const
    {
        std::vector<std::pair<QString, Amount>> sorted = m_entries;
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        if (sorted.size() > limit)
            sorted.resize(limit);
        return sorted;
    }

private:
    QHash<QString, qsizetype> m_index;
    std::vector<std::pair<QString, Amount>> m_entries;
};

// A sum or quotient that overflowed is no figure: the sheets show 0, never "inf" or "nan".
double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// Every comma splits; parts lose white space and line breaks at both ends; empty parts go.
template <class Fn>
void forEachGenre(const QString& genres, Fn fn)
{
    for (QStringView part : qTokenize(genres, u',')) {
        part = part.trimmed();
        if (!part.isEmpty())
            fn(part);
    }
}

// Platform parts lose only spaces and tabs, so a line break stays part of the name.
bool isBlank(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

QStringView trimmedOfBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// "Custom" in any letter case is not a platform.
template <class Fn>
void forEachUsablePlatform(const QString& platforms, Fn fn)
{
    for (QStringView part : qTokenize(platforms, u',')) {
        part = trimmedOfBlanks(part);
        if (!part.isEmpty() && part.compare(u"Custom", Qt::CaseInsensitive) != 0)
            fn(part);
    }
}

// Ascending by Unicode code point, with no locale rules: upper case before lower case.
QStringList sortedByCodePoint(const std::vector<std::pair<QString, qint64>>& entries)
{
    std::vector<std::pair<QList<uint>, QString>> keyed;
    keyed.reserve(entries.size());
    for (const auto& entry : entries)
        keyed.emplace_back(entry.first.toUcs4(), entry.first);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    names.reserve(qsizetype(keyed.size()));
    for (auto& entry : keyed)
        names.append(std::move(entry.second));
    return names;
}

} // namespace

QList<Game*> gamesOfColumns(const QList<BoardColumn*>& columns)
{
    QList<Game*> games;
    for (const BoardColumn* column : columns)
        games += column->games();
    return games;
}

std::vector<GameFacts> readGameFacts(const QList<Game*>& games)
{
    std::vector<GameFacts> facts;
    facts.reserve(size_t(games.size()));
    for (const Game* game : games) {
        GameFacts& f = facts.emplace_back();
        f.genres = game->genres();
        f.platforms = game->platforms();
        // A time that is not finite counts nowhere: one infinite time would swamp every
        // sum and bucket.
        if (const std::optional<double> time = game->timeToBeat(); time && std::isfinite(*time))
            f.timeToBeat = time;
        f.myRating = game->myRating();
        f.metascore = game->metascore();
        if (const std::optional<QDateTime> released = game->releaseDate())
            f.releaseKey = released->toMSecsSinceEpoch();
        // A price that is not finite counts as not set, like a time: the estimate stands in.
        const double value = game->collectionValue();
        f.collectionValue = std::isfinite(value) ? value : game->estimatedMSRP();
        if (const BoardColumn* column = game->column())
            f.category = column->category();
    }
    return facts;
}

QList<GenreStat> countGenres(const std::vector<GameFacts>& facts)
{
    Tally<qint64> tally;
    qint64 total = 0;
    for (const GameFacts& f : facts)
        forEachGenre(f.genres, [&](QStringView genre) {
            tally.add(genre, 1);
            ++total;
        });
    QList<GenreStat> stats;
    if (total == 0)
        return stats;
    for (const auto& [name, count] : tally.largestFirst(tally.entries().size()))
        stats.append({QUuid::createUuid(), name, count, double(count) / double(total) * 100.0});
    return stats;
}

PlatformFigures countPlatforms(const std::vector<GameFacts>& facts)
{
    Tally<qint64> tally;
    PlatformFigures figures;
    figures.firstPlatforms.reserve(facts.size());
    for (const GameFacts& f : facts) {
        QString first;
        forEachUsablePlatform(f.platforms, [&](QStringView name) {
            const QString& counted = tally.add(name, 1);
            if (first.isEmpty())
                first = counted;
        });
        figures.firstPlatforms.push_back(first);
    }
    figures.uniquePlatforms = sortedByCodePoint(tally.entries());
    for (const auto& [name, count] : tally.largestFirst(10))
        figures.platformCounts.append({name, count});
    return figures;
}

QList<LengthBucket> countLengths(const std::vector<GameFacts>& facts)
{
    std::array<qint64, 4> counts{};
    for (const GameFacts& f : facts) {
        if (!f.timeToBeat || *f.timeToBeat <= 0)
            continue;
        const double t = *f.timeToBeat;
        ++counts[t < 5 ? 0 : t < 15 ? 1 : t < 40 ? 2 : 3];
    }
    return {{QStringLiteral("< 5h"), counts[0]},
            {QStringLiteral("5 - 15h"), counts[1]},
            {QStringLiteral("15 - 40h"), counts[2]},
            {QStringLiteral("40h+"), counts[3]}};
}

Timeline buildTimeline(const QList<Game*>& games, const std::vector<GameFacts>& facts)
{
    // The dated games in library order, then the launches in table order, sorted once
    // and stably on their keys. Only the keys are sorted: each item is made once, in its
    // final place. An index past the games is a launch's.
    const QList<ConsoleEvent>& launches = consoleLaunches();
    std::vector<std::pair<qint64, size_t>> order;
    order.reserve(facts.size() + size_t(launches.size()));
    for (size_t i = 0; i < facts.size(); ++i)
        if (facts[i].releaseKey)
            order.emplace_back(*facts[i].releaseKey, i);
    for (qsizetype i = 0; i < launches.size(); ++i)
        order.emplace_back(launches[i].date.toMSecsSinceEpoch(), facts.size() + size_t(i));
    sortByKeyStably(order);

    Timeline timeline;
    timeline.items.reserve(qsizetype(order.size()));
    for (const auto& [key, index] : order) {
        if (index >= facts.size()) {
            timeline.items.emplace_back(launches[qsizetype(index - facts.size())]);
            continue;
        }
        Game* game = games[qsizetype(index)];
        // The games keep their relative order, so the first one is the earliest released,
        // the first in the library among equals.
        if (!timeline.oldestGame)
            timeline.oldestGame = game;
        timeline.items.emplace_back(game);
    }
    return timeline;
}

PlayFigures playFigures(const std::vector<GameFacts>& facts)
{
    // Ratings are 64-bit, so their sums are taken in double precision, which cannot overflow.
    PlayFigures figures;
    double ratingSum = 0;
    qint64 scored = 0;
    double metascoreSum = 0;
    CriticalBiasTally bias;
    for (const GameFacts& f : facts) {
        figures.totalPlaytime += f.timeToBeat.value_or(0); // zero and negative times included
        if (f.myRating >= 1)
            ++figures.ratedCount;
        ratingSum += double(f.myRating);
        if (f.metascore && *f.metascore > 0) {
            ++scored;
            metascoreSum += double(*f.metascore);
        }
        bias.add(f);
    }
    // Every rating is summed, unrated ones adding 0, over the number of games rated 1 or more.
    figures.avgRating = figures.ratedCount < 1 ? 0.0 : ratingSum / double(figures.ratedCount);
    figures.avgMetascore = scored == 0 ? 0.0 : metascoreSum / double(scored);
    figures.criticalBias = bias.mean();
    figures.totalPlaytime = finiteOrZero(figures.totalPlaytime);
    return figures;
}

MoneyFigures moneyFigures(const std::vector<GameFacts>& facts, const std::vector<QString>& firstPlatforms)
{
    static const QString unknown = QStringLiteral("Unknown");
    MoneyFigures money;
    double finishedHours = 0;
    Tally<double> byPlatform;
    for (size_t i = 0; i < facts.size(); ++i) {
        const GameFacts& f = facts[i];
        const double value = f.collectionValue;
        switch (f.category) {
        case ColumnCategory::Backlog: money.backlog += value; break;
        case ColumnCategory::Finished:
            money.completed += value;
            finishedHours += f.timeToBeat.value_or(0);
            break;
        case ColumnCategory::Abandoned: money.dropped += value; break;
        case ColumnCategory::Uncategorized:
        case ColumnCategory::Playing:
        case ColumnCategory::Wishlist: break;
        }
        byPlatform.add(firstPlatforms[i].isEmpty() ? unknown : firstPlatforms[i], value);
        money.total += value;
    }
    for (double* sum : {&money.total, &money.backlog, &money.completed, &money.dropped})
        *sum = finiteOrZero(*sum);
    money.costPerHour = finishedHours > 0 ? finiteOrZero(money.completed / finishedHours) : 0;
    byPlatform.transformAmounts(finiteOrZero);
    for (const auto& [name, value] : byPlatform.largestFirst(6))
        money.platformValues.append({name, value});
    return money;
}
