#pragma once

#include "exports/catalog_game_page.h"
#include "exports/catalog_index_page.h"

#include <QString>

#include <vector>

class QPaintDevice;
struct ExportSnapshot;

// One page of the catalogue with the progress text announced before it is painted.
struct PlannedPage
{
    enum class Kind { Cover, Index, Games, Insights };

    Kind kind = Kind::Cover;
    QString progressText;
    IndexPage index; // an index page's
    GamePage games;  // a game page's
};

// The catalogue's pages in order: the cover, the index pages, each column's game pages,
// the insights page.
struct CatalogPlan
{
    std::vector<PlannedPage> pages;
    int gamePageCount = 0;
};

// The texts announced before the first page is planned and after the last is painted.
inline const QString catalogStartText = QStringLiteral("Starting Engine...");
inline const QString catalogFinishText = QStringLiteral("Finalizing File...");

// The index lists, for each column with games, its header and its games' titles; the
// game pages show each column's games, eight to a page, numbered on across columns.
// Both take the games in catalogue title order. Text is measured for `device`.
CatalogPlan planCatalog(const ExportSnapshot& snapshot, const QPaintDevice* device);
