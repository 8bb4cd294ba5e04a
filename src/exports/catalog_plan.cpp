/*
 * Turns a library snapshot into the ordered list of catalogue pages, each with the progress text
 * shown before it is painted. Each column's games are sorted by title once, and those sorted
 * positions feed both the index rows, which paginateIndex splits into pages, and the game pages,
 * cut into runs of GamePage::capacity. The total of game pages is summed before any game page is
 * made, so every progress text can say "page n of total".
 */
#include "exports/catalog_plan.h"

#include "exports/catalog_title_order.h"
#include "exports/export_snapshot.h"

namespace {

PlannedPage plannedPage(PlannedPage::Kind kind, QString progressText)
{
    PlannedPage page;
    page.kind = kind;
    page.progressText = std::move(progressText);
    return page;
}

} // namespace

CatalogPlan planCatalog(const ExportSnapshot& snapshot, const QPaintDevice* device)
{
    const CatalogTitleOrder order;
    // Each column's games in title order, as positions in the snapshot's games.
    std::vector<std::vector<qsizetype>> sortedColumns;
    sortedColumns.reserve(size_t(snapshot.columns.size()));
    QList<IndexRow> rows;
    rows.reserve(snapshot.columns.size() + qsizetype(snapshot.games.size()));
    for (const ExportColumn& column : snapshot.columns) {
        std::vector<qsizetype>& sorted = sortedColumns.emplace_back(order.sorted(snapshot.gamesOf(column)));
        // order.sorted gives positions within the column's own span of games; adding firstGame
        // makes them positions in snapshot.games.
        for (qsizetype& position : sorted)
            position += column.firstGame;
        // An empty column keeps its empty entry in sortedColumns, so the entries stay aligned with
        // snapshot.columns, but it gets no index header.
        if (sorted.empty())
            continue;
        rows.append({column.name, true, column.colorHex});
        for (const qsizetype position : sorted)
            rows.append({snapshot.games[size_t(position)].title, false, QStringLiteral("#FFFFFF")});
    }

    CatalogPlan plan;
    plan.pages.push_back(plannedPage(PlannedPage::Kind::Cover, QStringLiteral("Designing Cover...")));
    for (IndexPage& index : paginateIndex(rows, device)) {
        PlannedPage& page = plan.pages.emplace_back(
            plannedPage(PlannedPage::Kind::Index, QStringLiteral("Generating Index (%1)...").arg(index.pageNumber)));
        page.index = std::move(index);
    }

    for (const std::vector<qsizetype>& sorted : sortedColumns)
        plan.gamePageCount += int((sorted.size() + GamePage::capacity - 1) / GamePage::capacity);
    int pageNumber = 0;
    for (qsizetype c = 0; c < snapshot.columns.size(); ++c) {
        const std::vector<qsizetype>& sorted = sortedColumns[size_t(c)];
        for (size_t first = 0; first < sorted.size(); first += GamePage::capacity) {
            // pageNumber runs on across columns, so a column's first page follows the previous
            // column's last.
            ++pageNumber;
            PlannedPage& page = plan.pages.emplace_back(plannedPage(
                PlannedPage::Kind::Games,
                QStringLiteral("Rendering page %1 of %2...").arg(pageNumber).arg(plan.gamePageCount)));
            page.games.column = c;
            page.games.pageNumber = pageNumber;
            // The last run may be short: with 17 games and a capacity of 8, the runs are 0–8, 8–16
            // and 16–17.
            const size_t last = std::min(sorted.size(), first + GamePage::capacity);
            page.games.games.assign(sorted.begin() + qsizetype(first), sorted.begin() + qsizetype(last));
        }
    }
    plan.pages.push_back(plannedPage(PlannedPage::Kind::Insights, QStringLiteral("Generating Insights...")));
    return plan;
}
