/*
 * Decides which search results pass the platform, era and minimum-score choices. filteredResults
 * returns the list unchanged when no choice is active; otherwise it keeps the results that accepts
 * passes, and accepts needs all three matchers to agree. A result with no release date or no
 * readable year passes every era, while one with no score fails any minimum above zero.
 */
#include "sheets/search_filter.h"

#include <optional>

namespace {

bool platformMatches(const QString& choice, const RAWGGameItem& result)
{
    // "All" passes every result, including one that lists no platforms.
    if (choice == QLatin1String(SearchFilter::AllPlatforms))
        return true;
    // The joined text, not single names: a choice also matches inside a longer name.
    const QString names = result.platformNames().toLower();
    const QString wanted = choice.toLower();
    // Example: "Xbox" matches a result whose names include "Xbox One" or "Xbox 360".
    if (names.contains(wanted))
        return true;
    // Nintendo's consoles rarely carry the maker's name.
    if (wanted == QLatin1String("nintendo"))
        return names.contains(QLatin1String("switch")) || names.contains(QLatin1String("wii"))
            || names.contains(QLatin1String("ds"));
    return false;
}

// An optional sign and one or more ASCII digits, nothing else.
std::optional<qint64> strictInteger(QStringView text)
{
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-'))
        text = text.mid(1);
    // A lone "+" or "-" is no number.
    if (text.isEmpty())
        return std::nullopt;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    // Example: "1998" gives 1998, while "19-8" or "TBA" gives nothing.
    return text.toLongLong();
}

bool eraMatches(const QString& era, const RAWGGameItem& result)
{
    if (era == QLatin1String(SearchFilter::AllYears) || !result.released)
        return true;
    // A date that tells no year is listed under every era.
    const QStringView head = QStringView(*result.released).left(4);
    // Only the first four characters are read, so "1998-05-21" gives 1998 and an empty date gives
    // no year.
    const std::optional<qint64> year = head.isEmpty() ? std::nullopt : strictInteger(head);
    if (!year)
        return true;
    // Example: 2019 passes "2010s" and fails "2020s"; "2020s" has no upper bound.
    if (era == QLatin1String("2020s"))
        return *year >= 2020;
    if (era == QLatin1String("2010s"))
        return *year >= 2010 && *year <= 2019;
    if (era == QLatin1String("2000s"))
        return *year >= 2000 && *year <= 2009;
    if (era == QLatin1String("1990s & Older"))
        return *year <= 1999;
    // An era that is not one of the listed choices filters nothing.
    return true;
}

bool scoreMatches(qint64 minimum, const RAWGGameItem& result)
{
    // "Any Score" is 0, so results without a score pass too.
    if (minimum <= 0)
        return true;
    // Example: with "70+", a score of 70 passes, 69 fails, and a result with no score fails.
    return result.metacritic && *result.metacritic >= minimum;
}

} // namespace

const QStringList& SearchFilter::platformChoices()
{
    static const QStringList choices{QString::fromLatin1(AllPlatforms), QStringLiteral("PC"),
                                     QStringLiteral("PlayStation"), QStringLiteral("Xbox"), QStringLiteral("Nintendo")};
    return choices;
}

const QStringList& SearchFilter::eraChoices()
{
    static const QStringList choices{QString::fromLatin1(AllYears), QStringLiteral("2020s"), QStringLiteral("2010s"),
                                     QStringLiteral("2000s"), QStringLiteral("1990s & Older")};
    return choices;
}

const QList<SearchFilter::ScoreChoice>& SearchFilter::scoreChoices()
{
    static const QList<ScoreChoice> choices{{QStringLiteral("Any Score"), 0},
                                            {QStringLiteral("70+"), 70},
                                            {QStringLiteral("80+"), 80},
                                            {QStringLiteral("90+"), 90}};
    return choices;
}

bool SearchFilter::hasActiveFilters() const
{
    // Active when any choice differs from its "all" value; it decides whether filteredResults
    // filters at all and how the Filters button looks.
    return platform != QLatin1String(AllPlatforms) || era != QLatin1String(AllYears) || minMetascore > 0;
}

bool SearchFilter::accepts(const RAWGGameItem& result) const
{
    return platformMatches(platform, result) && eraMatches(era, result) && scoreMatches(minMetascore, result);
}

QList<RAWGGameItem> SearchFilter::filteredResults(const QList<RAWGGameItem>& results) const
{
    // With nothing active, every result is kept in its order without being checked.
    if (!hasActiveFilters())
        return results;
    QList<RAWGGameItem> kept;
    for (const RAWGGameItem& result : results) {
        if (accepts(result))
            kept.append(result);
    }
    return kept;
}
