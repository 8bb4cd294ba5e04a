#pragma once

#include "transfer/import_state.h"

class ModelContext;

// The window state of an import that no one watches: it keeps the counts and the rows of
// a question and shows nothing. Made like the window's own state, over a library.
class QuietImportState : public ImportState
{
public:
    explicit QuietImportState(ModelContext* = nullptr) {}
    void setImporting(bool) override {}
    qint64 importedCount() const override { return m_imported; }
    void setImportedCount(qint64 value) override { m_imported = value; }
    void setTotalImportCount(qint64) override {}
    const QList<CSVGameItem>& pendingImportItems() const override { return m_pending; }
    void setPendingImportItems(const QList<CSVGameItem>& items) override { m_pending = items; }
    void setShowingDuplicateAlert(bool) override {}

private:
    qint64 m_imported = 0;
    QList<CSVGameItem> m_pending;
};
