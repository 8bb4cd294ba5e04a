/*
 * Picks what the toolbar's board group shows from the state, checking a bulk refresh, then an
 * import, then PDF generation, so the first one running wins.
 */
#include "mainwindow/board_group_display.h"

#include "mainwindow/content_view_state.h"

#include <QCoreApplication>

BoardGroupDisplay boardGroupDisplay(const ContentViewState& state)
{
    using Kind = BoardGroupDisplay::Kind;
    // Counts as "Updating 3/10": done so far, then the total.
    if (state.isBulkRefreshing())
        return {Kind::RefreshProgress, QCoreApplication::translate("Toolbar", "Updating %1/%2")
                                           .arg(state.bulkRefreshCount())
                                           .arg(state.totalBulkRefreshCount())};
    if (state.isImporting())
        return {Kind::ImportProgress, QCoreApplication::translate("Toolbar", "Importing %1/%2")
                                          .arg(state.importedCount())
                                          .arg(state.totalImportCount())};
    // The catalogue's own words, shown as they are.
    if (state.isGeneratingPDF())
        return {Kind::PDFProgress, state.pdfProgressText()};
    // Default-constructed: the selection tools, with empty progress text.
    return {};
}
