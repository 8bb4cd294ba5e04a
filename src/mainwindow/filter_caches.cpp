/*
 * Works out, from a prepared FilterIndex of the library, the ids of the duplicate games, the ids
 * that pass both the search text and the smart filter, and the library's distinct platforms and
 * genres. Three passes over the rows share per-slot counts and per-text caches, so a repeated
 * platform, genre or key is handled once per distinct value. The QList overload builds the index
 * for a single call.
 */
#include "mainwindow/filter_caches.h"

#include "mainwindow/filter_index.h"

#include <QStringMatcher>

#include <algorithm>
#include <vector>

namespace {

constexpr int kRecentDays = 30;

// A test of a platform or genre text, worked out once per distinct text of the library
// instead of once per game.
class TextTest
{
public:
    // Holds only a reference to the texts, which must outlive it; every result starts as Unknown.
    explicit TextTest(const std::vector<FilterIndex::NameText>& texts)
        : m_texts(texts), m_results(texts.size(), Unknown)
    {
    }
    template <class Test>
    bool operator()(int text, Test test)
    {
        // The test runs only the first time a text index is asked for: with 10,000 games over 6
        // distinct texts it runs at most 6 times.
        char& result = m_results[size_t(text)];
        if (result == Unknown)
            result = test(m_texts[size_t(text)]) ? Passes : Fails;
        return result == Passes;
    }

private:
    enum : char { Unknown, Passes, Fails };
    const std::vector<FilterIndex::NameText>& m_texts;
    std::vector<char> m_results;
};

} // namespace

bool isFilterActive(const QString& searchText, const std::optional<SmartFilter>& filter)
{
    // The All filter counts as no filter. A search of only spaces counts as active, though the
    // trimmed query then matches every game.
    return (filter && filter->kind() != SmartFilter::Kind::All) || !searchText.isEmpty();
}

FilterCaches computeFilterCaches(const QList<Game*>& games, const QString& searchText,
                                 const std::optional<SmartFilter>& filter, const QDateTime& now)
{
    return computeFilterCaches(FilterIndex(games), searchText, filter, now);
}

FilterCaches computeFilterCaches(const FilterIndex& library, const QString& searchText,
                                 const std::optional<SmartFilter>& filter, const QDateTime& now)
{
    FilterCaches caches;
    caches.isFilterActive = isFilterActive(searchText, filter);

    // Calendar days: across a change of daylight-saving time the wall-clock time stays.
    QDateTime cutOff = now.addDays(-kRecentDays);
    // When the cut-off can't be formed, it falls back to now, so Recently Added keeps only games
    // added at that instant or later.
    if (!cutOff.isValid())
        cutOff = now;
    const qint64 cutOffMs = cutOff.toMSecsSinceEpoch();
    const QString query = searchText.toLower().trimmed();

    const std::vector<FilterIndex::Row>& rows = library.rows();
    const auto& platformTexts = library.platformTexts();
    const auto& genreTexts = library.genreTexts();

    // First pass: the counts of service ids and title keys.
    std::vector<int> serviceIdCounts(size_t(library.serviceIdSlotCount()));
    std::vector<int> titleKeyCounts(size_t(library.titleKeySlotCount()));
    for (const FilterIndex::Row& row : rows) {
        if (row.serviceIdSlot >= 0)
            ++serviceIdCounts[size_t(row.serviceIdSlot)];
        // Every row has a title key slot. A service id is different: a negative slot means the row
        // has none.
        ++titleKeyCounts[size_t(row.titleKeySlot)];
    }
    caches.uniquePlatforms = library.uniquePlatforms();
    caches.uniqueGenres = library.uniqueGenres();

    // Second pass: the duplicates.
    std::vector<char> isDuplicate(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const FilterIndex::Row& row = rows[i];
        // A row is a duplicate when another row shares its service id or its title key: two rows
        // in title key slot 3 make that count 2, and both are marked.
        isDuplicate[i] = (row.serviceIdSlot >= 0 && serviceIdCounts[size_t(row.serviceIdSlot)] >= 2)
            || titleKeyCounts[size_t(row.titleKeySlot)] >= 2;
        if (isDuplicate[i])
            caches.dupIDs.insert(row.id);
    }

    // Third pass: the games that pass the search, then the filter.
    TextTest platformSearch(platformTexts), genreSearch(genreTexts);
    TextTest platformFilter(platformTexts), genreFilter(genreTexts);
    // Prepared once for the tens of thousands of titles.
    const QStringMatcher queryMatcher(query);
    const auto containsQuery = [&queryMatcher](const FilterIndex::NameText& text) {
        return queryMatcher.indexIn(text.lowered) >= 0;
    };
    const QString filterName = filter ? filter->name() : QString();
    const auto containsFilterName = [&filterName](const FilterIndex::NameText& text) {
        return text.text.contains(filterName, Qt::CaseInsensitive);
    };
    const auto passesSearch = [&](const FilterIndex::Row& row) {
        // An empty query passes every row. Otherwise the lowered title, platform or genre text
        // must contain the query.
        return query.isEmpty() || queryMatcher.indexIn(row.loweredTitle) >= 0 || platformSearch(row.platforms, containsQuery)
            || genreSearch(row.genres, containsQuery);
    };
    const auto passesFilter = [&](const FilterIndex::Row& row, bool duplicate) {
        if (!filter)
            return true;
        switch (filter->kind()) {
        case SmartFilter::Kind::Platform: return platformFilter(row.platforms, containsFilterName);
        case SmartFilter::Kind::Genre: return genreFilter(row.genres, containsFilterName);
        case SmartFilter::Kind::All: return true;
        // Favorites are ratings of 80 or more; Unrated below means exactly 0.
        case SmartFilter::Kind::Favorites: return row.facts.myRating > 79;
        case SmartFilter::Kind::RecentlyAdded: return row.facts.dateAddedMs >= cutOffMs;
        case SmartFilter::Kind::Duplicates: return duplicate;
        case SmartFilter::Kind::MissingCover: return !row.facts.hasCover;
        case SmartFilter::Kind::MissingScore: return !row.facts.hasScore;
        case SmartFilter::Kind::MissingDate: return !row.facts.hasReleaseDate;
        case SmartFilter::Kind::MissingPlaytime: return !row.facts.hasPlaytime;
        case SmartFilter::Kind::Unrated: return row.facts.myRating == 0;
        }
        return true;
    };
    // At most every row matches, so reserving the row count avoids rehashing.
    caches.matchedGames.reserve(qsizetype(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        if (passesSearch(rows[i]) && passesFilter(rows[i], isDuplicate[i]))
            caches.matchedGames.insert(rows[i].id);
    }
    return caches;
}
