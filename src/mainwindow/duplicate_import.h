#pragma once

#include "transfer/csv_game_item.h"

#include <QList>

// The import's side of the "Duplicates Found" alert: the rows that wait for the user's
// answer (some of them already on the board) and the two ways of importing them.
class DuplicateImport
{
public:
    virtual ~DuplicateImport() = default;

    virtual QList<CSVGameItem> pendingImportItems() const = 0;
    virtual void setPendingImportItems(const QList<CSVGameItem>& items) = 0;
    // Takes the pending rows that are not on the board yet and starts importing them;
    // returns at once.
    virtual void importSkippingDuplicates() = 0;
    // Starts importing these rows, its own copy of them; returns at once.
    virtual void runImport(QList<CSVGameItem> items) = 0;
};

enum class DuplicateAnswer { SkipDuplicates, ImportAll, Cancel };

// Carries out the user's answer. Every answer leaves no rows pending; "Import All"
// imports its own copy of the rows, so emptying them can't take them from the import.
void answerDuplicates(DuplicateImport& import, DuplicateAnswer answer);
