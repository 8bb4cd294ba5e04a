/*
 * Keeps the rows of a search result list in step with a SearchSession, the library and a picture
 * loader. The rows are a copy of the session's filtered results, rebuilt with a full model reset
 * whenever the results or the filter change. Typing only inserts, removes or refreshes row 0, the
 * custom row, whose presence shifts every result row down by firstResultRow. Library commits and
 * picture arrivals only send dataChanged. The library match index is rebuilt lazily the next time
 * it is read after a commit that changed the set of games or their RAWG id, title or id.
 */
#include "sheets/search_results_model.h"

#include "sheets/search_session.h"
#include "store/model_context.h"

SearchResultsModel::SearchResultsModel(SearchSession& session, ModelContext& library, RemotePictureLoader& pictures,
                                       Options options, QObject* parent)
    : QAbstractListModel(parent)
    , m_session(session)
    , m_library(library)
    , m_pictures(pictures)
    , m_options(options)
{
    // The filtered list depends on both the results and the filter, so either change rebuilds the
    // rows.
    connect(&session, &SearchSession::resultsChanged, this, &SearchResultsModel::resetRows);
    connect(&session, &SearchSession::filterChanged, this, &SearchResultsModel::resetRows);
    connect(&session, &SearchSession::searchTextChanged, this, &SearchResultsModel::searchTextChanged);
    connect(&library, &ModelContext::changesCommitted, this, &SearchResultsModel::libraryChanged);
    connect(&pictures, &RemotePictureLoader::pictureArrived, this, &SearchResultsModel::pictureArrived);
    // Fills the rows from whatever the session already holds.
    resetRows();
}

SearchResultsModel::~SearchResultsModel() = default;

int SearchResultsModel::rowCount(const QModelIndex& parent) const
{
    // With the custom row and 3 results the count is 4.
    return parent.isValid() ? 0 : firstResultRow() + int(m_results.size());
}

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const
{
    // Rows past the end and any role other than display give an empty QVariant.
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
        return {};
    if (kindAt(index.row()) == RowKind::Custom)
        return customRowLabel(m_session.searchText());
    return resultAt(index.row()).name;
}

SearchResultsModel::RowKind SearchResultsModel::kindAt(int row) const
{
    // Only row 0 can be custom, and only while m_hasCustomRow is set.
    return row < firstResultRow() ? RowKind::Custom : RowKind::Result;
}

const RAWGGameItem& SearchResultsModel::resultAt(int row) const
{
    // The row is offset by the custom row: with it present, row 1 is result 0.
    return m_results.at(row - firstResultRow());
}

SearchRowTrailing SearchResultsModel::trailingAt(int row) const
{
    // The match index is brought up to date first if the library changed since it was built.
    return searchRowTrailing(resultAt(row), m_added, libraryIndex(), m_options.skippedGame);
}

QImage SearchResultsModel::thumbnailAt(int row) const
{
    // A result without an address asks for an empty one.
    return m_pictures.picture(resultAt(row).backgroundImage.value_or(QString()), ThumbnailSize,
                              RemotePictureLoader::Fit::Within);
}

int SearchResultsModel::rowOfResult(qint64 id) const
{
    // Linear scan over the filtered rows; a result the filter hides gives -1.
    for (int i = 0; i < m_results.size(); ++i) {
        if (m_results[i].id == id)
            return firstResultRow() + i;
    }
    return -1;
}

void SearchResultsModel::markAdded(qint64 id)
{
    // Ids already added return at once, with no signal.
    if (m_added.contains(id))
        return;
    m_added.insert(id);
    // A hidden result only gets remembered; it shows the mark once the filter lets it back in,
    // because resetRows keeps m_added.
    if (const int row = rowOfResult(id); row >= 0)
        Q_EMIT dataChanged(index(row), index(row));
}

QString SearchResultsModel::customRowLabel(const QString& searchText)
{
    // The text goes in as given, spaces and quotes included.
    return QStringLiteral("Add Custom: \"%1\"").arg(searchText);
}

void SearchResultsModel::resetRows()
{
    beginResetModel();
    // The custom row exists only when the sheet offers one and the text is not empty.
    m_hasCustomRow = m_options.offersCustomRow && !m_session.searchText().isEmpty();
    m_results = m_session.filteredResults();
    endResetModel();
}

void SearchResultsModel::searchTextChanged()
{
    const bool hasCustomRow = m_options.offersCustomRow && !m_session.searchText().isEmpty();
    // Presence unchanged: only the label text moved, so row 0 is refreshed when it exists.
    if (hasCustomRow == m_hasCustomRow) {
        if (hasCustomRow)
            Q_EMIT dataChanged(index(0), index(0));
        return;
    }
    if (hasCustomRow) {
        // The flag flips between begin and end so that rowCount changes inside the insertion and
        // every result row moves down by one.
        beginInsertRows(QModelIndex(), 0, 0);
        m_hasCustomRow = true;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), 0, 0);
        m_hasCustomRow = false;
        endRemoveRows();
    }
}

void SearchResultsModel::libraryChanged(const ModelChanges& changes)
{
    // Only these changes can alter which library game a result matches, so only they mark the
    // index stale.
    if (changes.gameSetChanged() || changes.anyGameChanged(int(Game::Field::RawgID))
        || changes.anyGameChanged(int(Game::Field::Title)) || changes.anyGameChanged(int(Game::Field::Id)))
        m_indexIsStale = true;
    // A badge also follows a game moving to another column, or a column's new name or colour.
    if (!m_results.isEmpty())
        Q_EMIT dataChanged(index(firstResultRow()), index(rowCount() - 1));
}

void SearchResultsModel::pictureArrived(const QString& address)
{
    for (int i = 0; i < m_results.size(); ++i) {
        // A result with no address never matches; results that share an address are all refreshed.
        if (m_results[i].backgroundImage == address)
            Q_EMIT dataChanged(index(firstResultRow() + i), index(firstResultRow() + i));
    }
}

const LibraryMatchIndex& SearchResultsModel::libraryIndex() const
{
    if (m_indexIsStale) {
        // Rebuilt from the library's current games; the members are mutable so that a const read
        // can refresh them.
        m_index = LibraryMatchIndex(m_library.games());
        m_indexIsStale = false;
    }
    return m_index;
}
