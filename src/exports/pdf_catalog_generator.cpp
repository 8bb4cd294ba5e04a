#include "exports/pdf_catalog_generator.h"

#include "exports/export_snapshot.h"
#include "model/board_column.h"

#include <QPointer>

namespace {

// Whether a catalogue is being made anywhere in the program.
bool catalogRunning = false;

struct RunningCatalog
{
    RunningCatalog() { catalogRunning = true; }
    ~RunningCatalog() { catalogRunning = false; }
    RunningCatalog(const RunningCatalog&) = delete;
    RunningCatalog& operator=(const RunningCatalog&) = delete;
};

} // namespace

PDFCatalogGenerator::PDFCatalogGenerator(CatalogDialogs dialogs, CatalogWriterSettings settings)
    : m_dialogs(std::move(dialogs))
    , m_settings(std::move(settings))
{
}

QCoro::Task<> PDFCatalogGenerator::generateCatalog(QList<BoardColumn*> columns, CatalogProgress progress)
{
    if (catalogRunning)
        co_return;
    const RunningCatalog running;
    // Nothing of the generator is used once the work waits: it may be gone by then.
    const CatalogDialogs dialogs = m_dialogs;
    const CatalogWriterSettings settings = m_settings;

    // A column may be deleted, or the whole library closed, while the dialog is open.
    QList<QPointer<BoardColumn>> watched;
    for (BoardColumn* column : columns)
        watched.append(column);
    const QString destination = dialogs.askDestination();
    if (destination.isEmpty())
        co_return;
    QList<BoardColumn*> confirmed;
    for (const QPointer<BoardColumn>& column : watched)
        if (column && column->isLive())
            confirmed.append(column);

    QCoro::Task<QString> writing = writeCatalog(takeExportSnapshot(confirmed), destination, progress, settings);
    const QString problem = co_await writing;
    if (!problem.isEmpty())
        dialogs.showFailure(problem);
}
