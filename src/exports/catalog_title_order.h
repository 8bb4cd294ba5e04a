#pragma once

#include <QCollator>

#include <span>
#include <vector>

struct ExportGame;

// The catalogue's order of titles (catalogTitleAscending), as a file browser sorts
// names: letters without regard to case, runs of digits by their value ("Game 2" before
// "Game 10"), the rest by the user's locale (see localeCollator). It holds the locale's
// collator.
class CatalogTitleOrder
{
public:
    CatalogTitleOrder();

    // The positions of `games` (0 for its first) sorted stably in this order: titles that
    // compare equal keep their order.
    std::vector<qsizetype> sorted(std::span<const ExportGame> games) const;

private:
    QCollator m_collator;
};
