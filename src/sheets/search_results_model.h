#pragma once

#include "sheets/library_match_index.h"
#include "sheets/remote_picture_loader.h"
#include "sheets/search_row_trailing.h"

#include <QAbstractListModel>
#include <QImage>
#include <QList>
#include <QSet>
#include <QSize>
#include <QUuid>

#include <optional>

class ModelContext;
class SearchSession;
struct ModelChanges;

// The rows of a search sheet's result list: the custom row first (while there is text,
// when the sheet offers one), then one row per result that passes the filter, in the
// services' order. A row knows its result, its thumbnail and its trailing part; the
// trailing part follows the library as it changes.
//
// Rows are replaced when the results or the filter change; typing changes only the
// custom row, and a thumbnail's arrival or a library change only updates rows.
class SearchResultsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr QSize ThumbnailSize{75, 35};

    enum class RowKind { Custom, Result };

    struct Options
    {
        bool offersCustomRow = true;
        // The game being re-matched, never reported as already in the library.
        std::optional<QUuid> skippedGame;
    };

    SearchResultsModel(SearchSession& session, ModelContext& library, RemotePictureLoader& pictures,
                       Options options, QObject* parent = nullptr);
    ~SearchResultsModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The display role: the result's name, or the custom row's label.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    RowKind kindAt(int row) const;
    // Only for result rows.
    const RAWGGameItem& resultAt(int row) const;
    SearchRowTrailing trailingAt(int row) const;
    // Null while the picture is missing (loading, failed, or no address).
    QImage thumbnailAt(int row) const;
    // The row of the result with this id, or -1.
    int rowOfResult(qint64 id) const;

    // From now on the result shows the "Added" mark; ids are never removed.
    void markAdded(qint64 id);
    const QSet<qint64>& added() const { return m_added; }

    // "Add Custom: " and the text between straight double quotes, spaces kept.
    static QString customRowLabel(const QString& searchText);

private:
    void resetRows();
    void searchTextChanged();
    void libraryChanged(const ModelChanges& changes);
    void pictureArrived(const QString& address);
    int firstResultRow() const { return m_hasCustomRow ? 1 : 0; }
    const LibraryMatchIndex& libraryIndex() const;

    SearchSession& m_session;
    ModelContext& m_library;
    RemotePictureLoader& m_pictures;
    Options m_options;
    bool m_hasCustomRow = false;
    QList<RAWGGameItem> m_results;
    QSet<qint64> m_added;
    // Built on first use after the library's games changed.
    mutable LibraryMatchIndex m_index;
    mutable bool m_indexIsStale = true;
};
