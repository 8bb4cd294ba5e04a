#include "mainwindow/collection_exports.h"

#include "mainwindow/content_view_state.h"

#include <QPointer>

QCoro::Task<> exportMagazinePDF(ContentViewState& state, CatalogGenerator generateCatalog)
{
    if (state.isGeneratingPDF())
        co_return;
    // The window may close while the catalogue is being made.
    QPointer<ContentViewState> window(&state);
    state.setGeneratingPDF(true);
    // Called outside the co_await: GCC 12 destroys temporaries of an awaited call twice.
    QCoro::Task<> catalog = generateCatalog(state.columns(), [window](const QString& text) {
        if (window)
            window->setPdfProgressText(text);
    });
    co_await catalog;
    if (window)
        window->setGeneratingPDF(false);
}

QCoro::Task<> exportInfographic(const ContentViewState& state, PosterExporter exportPoster)
{
    QCoro::Task<> poster = exportPoster(state.columns());
    co_await poster;
}
