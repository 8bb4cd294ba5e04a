#pragma once

#include "services/service_environment.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

struct ExportSnapshot;

using CatalogProgress = std::function<void(const QString&)>;

struct CatalogWriterSettings
{
    // The folders local covers are found in (see ExportCoverFetcher); none: no local cover is.
    QStringList localFolders;
    RequestTimeouts timeouts;
    // After each progress text, so the window can show it.
    std::chrono::milliseconds pause{20};
};

// Writes the PDF catalogue of the snapshot to `destination`: US Letter pages, the cover,
// the index, the game pages and the insights page (dated today), each announced through
// `progress` and followed by the pause. The file is written beside the destination and replaces it
// only when complete; on any failure the destination is untouched, nothing is left
// behind, and the result says what went wrong. Empty when the catalogue was written.
//
// Covers are fetched a page ahead, so one page's arrive while the page before is
// painted; a cover shared by many games is read once and embedded once while it is
// among the most recently used. Main thread.
QCoro::Task<QString> writeCatalog(ExportSnapshot snapshot, QString destination, CatalogProgress progress,
                                  CatalogWriterSettings settings);
