/*
 * Sorts games by title with the locale's collator, set to compare digit runs by value and to
 * ignore case, and returns positions rather than reordering the games.
 */
#include "exports/catalog_title_order.h"

#include "exports/export_snapshot.h"
#include "model/locale_collator.h"

#include <algorithm>

CatalogTitleOrder::CatalogTitleOrder()
    : m_collator(localeCollator())
{
    // Both settings come before any sortKey call, since each key is made from the collator's state
    // at that moment.
    m_collator.setNumericMode(true);
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

std::vector<qsizetype> CatalogTitleOrder::sorted(std::span<const ExportGame> games) const
{
    // Each title's key is made once; comparing keys is far cheaper than comparing titles.
    struct Keyed
    {
        QCollatorSortKey key;
        qsizetype position;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(games.size());
    for (size_t i = 0; i < games.size(); ++i)
        keyed.push_back({m_collator.sortKey(games[i].title), qsizetype(i)});
    // A stable sort keeps titles with equal keys in their input order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key.compare(b.key) < 0; });
    std::vector<qsizetype> positions;
    positions.reserve(keyed.size());
    for (const Keyed& entry : keyed)
        positions.push_back(entry.position);
    return positions;
}
