#pragma once

#include "transfer/csv_game_item.h"

#include <QList>

// What an import reads and writes of its window: the progress that the toolbar shows
// and the rows of the open "Duplicates Found" question. The main window's state is one.
class ImportState
{
public:
    virtual ~ImportState() = default;

    virtual void setImporting(bool value) = 0;
    virtual qint64 importedCount() const = 0;
    virtual void setImportedCount(qint64 value) = 0;
    virtual void setTotalImportCount(qint64 value) = 0;
    virtual const QList<CSVGameItem>& pendingImportItems() const = 0;
    virtual void setPendingImportItems(const QList<CSVGameItem>& items) = 0;
    virtual void setShowingDuplicateAlert(bool value) = 0;
};
