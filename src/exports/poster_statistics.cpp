#include "exports/poster_statistics.h"

#include "exports/export_snapshot.h"
#include "insights/critical_bias.h"
#include "insights/truncated_integer.h"
#include "model/console_generation.h"


#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

namespace {

// Texts by exact content, as views into the snapshot's strings, which outlive the count.
// A plain FNV-1a hash: the pieces are short, and this runs for every piece of every game.
struct ViewHash
{
    size_t operator()(QStringView text) const noexcept
    {
        size_t hash = 14695981039346656037ull;
        for (const QChar c : text) {
            hash ^= c.unicode();
            hash *= 1099511628211ull;
        }
        return hash;
    }
};

// Equal by QStringView's own comparison, which takes empty texts (whose data may be
// null) as they come.
template <class Value>
using ViewMap = std::unordered_map<QStringView, Value, ViewHash>;

// Counts per exact name, keeping the order in which names were first met.
class PieceTally
{
public:
    // Every comma splits; pieces lose white space and line breaks at both ends; empty
    // pieces go.
    void addPieces(QStringView text)
    {
        qsizetype start = 0;
        while (start <= text.size()) {
            qsizetype comma = text.indexOf(u',', start);
            if (comma < 0)
                comma = text.size();
            const QStringView piece = text.sliced(start, comma - start).trimmed();
            if (!piece.isEmpty())
                add(piece);
            start = comma + 1;
        }
    }

    // Most frequent first; equal counts keep their order.
    QList<StatCount> mostFrequentFirst() const
    {
        std::vector<std::pair<QStringView, qint64>> sorted = m_entries;
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        QList<StatCount> counts;
        counts.reserve(qsizetype(sorted.size()));
        for (const auto& [name, count] : sorted)
            counts.append({QUuid::createUuid(), name.toString(), count});
        return counts;
    }

private:
    void add(QStringView name)
    {
        const auto [found, isNew] = m_index.try_emplace(name, m_entries.size());
        if (isNew)
            m_entries.emplace_back(name, 0);
        ++m_entries[found->second].second;
    }

    ViewMap<size_t> m_index;
    std::vector<std::pair<QStringView, qint64>> m_entries;
};

// Games per generation, in the order the generations were first met. A library has few
// distinct platform texts, so each is classified once.
class GenerationTally
{
public:
    void add(const QString& platforms)
    {
        auto found = m_byText.find(platforms);
        if (found == m_byText.end())
            found = m_byText.emplace(platforms, consoleGenerationOf(platforms)).first;
        const ConsoleGeneration generation = found->second;
        if (m_counts[size_t(generation)]++ == 0)
            m_order.push_back(generation);
    }

    QList<StatCount> breakdown() const
    {
        QList<StatCount> counts;
        for (const ConsoleGeneration generation : m_order)
            counts.append({QUuid::createUuid(), rawValue(generation), m_counts[size_t(generation)]});
        return counts;
    }

private:
    ViewMap<ConsoleGeneration> m_byText;
    std::array<qint64, 11> m_counts{};
    QList<ConsoleGeneration> m_order;
};

int percentOf(qint64 count, qint64 total)
{
    return total > 0 ? int(count * 100 / total) : 0;
}

QString oneDecimal(double value)
{
    return QString::asprintf("%.1f", value);
}

QString meanText(double sum, qint64 count)
{
    return count > 0 ? oneDecimal(sum / double(count)) : QStringLiteral("N/A");
}

// a < b comparing code points, not UTF-16 units: a unit of a surrogate pair (beyond
// U+FFFF) sorts after every unit from U+E000 on, which the plain unit order puts first.
bool lessByCodePoint(QStringView a, QStringView b)
{
    const auto rank = [](char16_t unit) -> char32_t {
        if (unit >= 0xE000)
            return char32_t(unit) - 0x800;
        if (unit >= 0xD800)
            return char32_t(unit) + 0x2000;
        return unit;
    };
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i)
        if (a[i] != b[i])
            return rank(a[i].unicode()) < rank(b[i].unicode());
    return a.size() < b.size();
}

// The three keys of the top-rated order, the title normalised once.
struct TopRatedKey
{
    qint64 rating = 0;
    qint64 rank = 0;
    QString title;

    explicit TopRatedKey(const ExportGame& game)
        : rating(game.myRating)
        , rank(game.sortIndex == 0 ? std::numeric_limits<qint64>::max() : game.sortIndex)
        , title(game.title.normalized(QString::NormalizationForm_C))
    {
    }

    friend bool comesBefore(const TopRatedKey& a, const TopRatedKey& b)
    {
        if (a.rating != b.rating)
            return a.rating > b.rating;
        if (a.rank != b.rank)
            return a.rank < b.rank;
        return lessByCodePoint(a.title, b.title);
    }
};

struct RankedGame
{
    TopRatedKey key;
    qsizetype position;
};

std::vector<RankedGame> rankedGames(const ExportSnapshot& snapshot, const std::vector<qsizetype>& positions)
{
    std::vector<RankedGame> ranked;
    ranked.reserve(positions.size());
    for (const qsizetype position : positions)
        ranked.push_back({TopRatedKey(snapshot.games[size_t(position)]), position});
    return ranked;
}

constexpr qsizetype kTopRatedCount = 8;

} // namespace

bool topRatedGameOrder(const ExportGame& a, const ExportGame& b)
{
    return comesBefore(TopRatedKey(a), TopRatedKey(b));
}

void sortGamesByTopRated(const ExportSnapshot& snapshot, std::vector<qsizetype>& positions)
{
    std::vector<RankedGame> ranked = rankedGames(snapshot, positions);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const RankedGame& a, const RankedGame& b) { return comesBefore(a.key, b.key); });
    for (size_t i = 0; i < ranked.size(); ++i)
        positions[i] = ranked[i].position;
}

PosterStatistics computePosterStatistics(const ExportSnapshot& snapshot)
{
    PosterStatistics stats;
    const auto& games = snapshot.games;
    stats.gameCount = qint64(games.size());

    PieceTally platforms, genres;
    GenerationTally generations;
    qint64 finished = 0, abandoned = 0;
    std::vector<qsizetype> rated;
    double hours = 0;
    double ratingSum = 0, metascoreSum = 0;
    qint64 metascoreCount = 0;
    CriticalBiasTally bias;
    std::optional<qsizetype> oldest;
    std::optional<qsizetype> biggest, smallest;
    const auto timeOf = [&](qsizetype position) { return games[size_t(position)].timeToBeat.value_or(0); };

    for (qsizetype i = 0; i < qsizetype(games.size()); ++i) {
        const ExportGame& game = games[size_t(i)];
        platforms.addPieces(game.platforms);
        genres.addPieces(game.genres);
        generations.add(game.platforms);
        finished += game.category == ColumnCategory::Finished;
        abandoned += game.category == ColumnCategory::Abandoned;
        stats.perfectGameCount += game.myRating == 100;

        // Times that are not finite never reach the snapshot, so they count nowhere.
        if (game.timeToBeat)
            hours += *game.timeToBeat;
        if (!biggest || timeOf(i) > timeOf(*biggest))
            biggest = i;
        if (game.timeToBeat && *game.timeToBeat > 0 && (!smallest || *game.timeToBeat < timeOf(*smallest)))
            smallest = i;

        const bool hasMetascore = game.metascore && *game.metascore >= 1;
        if (game.myRating >= 1) {
            rated.push_back(i);
            ratingSum += double(game.myRating);
        }
        bias.add(game);
        if (hasMetascore) {
            metascoreSum += double(*game.metascore);
            ++metascoreCount;
        }
        if (game.releaseKey && (!oldest || *game.releaseKey < *games[size_t(*oldest)].releaseKey))
            oldest = i;

        stats.totalCollectionValue += game.collectionValue;
        if (game.category == ColumnCategory::Backlog)
            stats.backlogValueAtRisk += game.collectionValue;
    }

    stats.topPlatforms = platforms.mostFrequentFirst();
    stats.topGenres = genres.mostFrequentFirst();
    stats.generationBreakdown = generations.breakdown();
    stats.completedPercent = percentOf(finished, stats.gameCount);
    stats.droppedPercent = percentOf(abandoned, stats.gameCount);

    // Only the first eight are wanted: the position settles ties as a stable sort would.
    std::vector<RankedGame> ranked = rankedGames(snapshot, rated);
    const auto top = ranked.begin() + std::min<qsizetype>(kTopRatedCount, qsizetype(ranked.size()));
    std::partial_sort(ranked.begin(), top, ranked.end(), [](const RankedGame& a, const RankedGame& b) {
        if (comesBefore(a.key, b.key))
            return true;
        return !comesBefore(b.key, a.key) && a.position < b.position;
    });
    for (auto it = ranked.begin(); it != top; ++it)
        stats.topRatedGames.append(it->position);

    stats.totalHours = truncatedToInteger(hours);
    stats.averageRatingText = meanText(ratingSum, qint64(rated.size()));
    stats.averageMetascoreText = meanText(metascoreSum, metascoreCount);
    stats.geeseHeightText = QStringLiteral("%1 Geese").arg(stats.gameCount / 4);
    stats.caffeineShotsText = QStringLiteral("%1 Shots").arg(stats.totalHours / 4);
    // What the library does not hold reads "N/A", like the averages: a made-up figure
    // would be taken for a fact about the user's games.
    if (const std::optional<double> mean = bias.mean()) {
        stats.criticalBiasText = *mean >= 0 ? QStringLiteral("Generous (+%1)").arg(oneDecimal(*mean))
                                            : QStringLiteral("Critical (%1)").arg(oneDecimal(*mean));
    } else {
        stats.criticalBiasText = QStringLiteral("N/A");
    }
    if (oldest) {
        const ExportGame& game = games[size_t(*oldest)];
        stats.oldestYearText = game.releaseYear ? QString::number(*game.releaseYear) : QString();
        stats.oldestGameSentence = u'\'' + game.title + QStringLiteral("' is your oldest game!");
    } else {
        stats.oldestYearText = QStringLiteral("N/A");
        stats.oldestGameSentence = QStringLiteral("No game has a release date yet.");
    }
    // A pick without a time to beat names nothing: no output then names a game it knows
    // no time for.
    if (biggest && games[size_t(*biggest)].timeToBeat)
        stats.biggestTimeSink = biggest;
    stats.smallestGame = smallest;
    return stats;
}
