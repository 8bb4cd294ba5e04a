#pragma once

#include "exports/catalog_writer.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

class BoardColumn;

// What the catalogue asks of the user, and tells them.
struct CatalogDialogs
{
    // Where to save; empty when the user cancels.
    std::function<QString()> askDestination;
    // A catalogue that could not be written, and why.
    std::function<void(const QString& problem)> showFailure;
};

// "Export Magazine PDF": asks where to save, then writes the catalogue of the columns as
// they are at that moment, reporting each step through `progress`. One catalogue is made
// at a time: a start while another runs does nothing, and so does a cancelled dialog.
// A failure is shown and leaves the destination as it was.
class PDFCatalogGenerator
{
public:
    PDFCatalogGenerator(CatalogDialogs dialogs, CatalogWriterSettings settings);

    QCoro::Task<> generateCatalog(QList<BoardColumn*> columns, CatalogProgress progress);

private:
    CatalogDialogs m_dialogs;
    CatalogWriterSettings m_settings;
};
