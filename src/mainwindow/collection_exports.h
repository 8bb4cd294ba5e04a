#pragma once

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

class BoardColumn;
class ContentViewState;

// The PDF catalogue of the board's columns: asks where to save, then reports a short
// text before each step of its work. Ends without a report when the user cancels.
using CatalogGenerator =
    std::function<QCoro::Task<>(QList<BoardColumn*> columns, std::function<void(const QString&)> progress)>;
// The collection poster of the board's columns: asks where to save, then renders and writes.
using PosterExporter = std::function<QCoro::Task<>(QList<BoardColumn*> columns)>;

// "Export Magazine PDF": the board shows the catalogue's progress from before its save
// dialog opens until the catalogue is done or cancelled. The last progress text stays
// for the next run. Refused while a catalogue is being made: two would share one
// temporary file, and the first to end would take the progress away from the other.
QCoro::Task<> exportMagazinePDF(ContentViewState& state, CatalogGenerator generateCatalog);

// "Export Infographic One Sheet".
QCoro::Task<> exportInfographic(const ContentViewState& state, PosterExporter exportPoster);
