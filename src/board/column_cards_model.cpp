/*
 * Serves a column's ordered games to a list view and tracks their cover images. setGames replaces
 * the rows, or only signals them changed when the list is the same. rowOf maps a game back to its
 * row through a lazily built hash, and cover asks the image cache for a row's cover. Games waiting
 * on an image are kept per URL in m_waiting until the cache reports a load or a failure. Failures
 * are remembered in m_failed only for rows in the range that setVisibleRows last set.
 */
#include "board/column_cards_model.h"

#include "board/brindle_image_cache.h"
#include "model/game.h"

ColumnCardsModel::ColumnCardsModel(BrindleImageCache& cache, QObject* parent)
    : QAbstractListModel(parent), m_cache(cache)
{
    connect(&m_cache, &BrindleImageCache::imageLoaded, this, &ColumnCardsModel::onImageLoaded);
    connect(&m_cache, &BrindleImageCache::imageFailed, this, &ColumnCardsModel::onImageFailed);
}

int ColumnCardsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_games.size());
}

QVariant ColumnCardsModel::data(const QModelIndex& index, int role) const
{
    Game* game = gameAt(index.row());
    if (!game || index.parent().isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole: return game->title();
    case GameRole: return QVariant::fromValue(game);
    default: return {};
    }
}

int ColumnCardsModel::rowOf(const Game* game) const
{
    // The hash is rebuilt on the first lookup after setGames clears it; with no games nothing is
    // built and every lookup gives -1.
    if (m_rows.isEmpty() && !m_games.isEmpty()) {
        m_rows.reserve(m_games.size());
        for (int row = 0; row < m_games.size(); ++row)
            m_rows.insert(m_games[row], row);
    }
    return m_rows.value(game, -1);
}

void ColumnCardsModel::setGames(const QList<Game*>& ordered)
{
    // An identical list avoids a model reset; every row is signalled as changed instead.
    if (ordered == m_games) {
        refreshAll();
        return;
    }
    beginResetModel();
    m_games = ordered;
    m_rows.clear();
    endResetModel();
}

void ColumnCardsModel::refreshGames(const QList<Game*>& games)
{
    for (const Game* game : games)
        refreshRow(rowOf(game));
}

void ColumnCardsModel::refreshAll()
{
    if (!m_games.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_games.size()) - 1));
}

void ColumnCardsModel::refreshRow(int row)
{
    if (row >= 0 && row < m_games.size())
        Q_EMIT dataChanged(index(row), index(row));
}

ColumnCardsModel::Cover ColumnCardsModel::cover(int row)
{
    Game* game = gameAt(row);
    if (!game)
        return {};
    const QString url = game->coverURL();
    // A remembered failure holds only while the game's cover URL is still the one that failed.
    if (const auto failed = m_failed.constFind(game); failed != m_failed.cend()) {
        if (*failed == url)
            return {CoverPhase::Failure, {}};
        m_failed.erase(failed); // the game has another cover now
    }
    const BrindleImageCache::Lookup lookup = m_cache.request(url);
    if (!lookup.image.isNull())
        return {CoverPhase::Success, lookup.image};
    if (lookup.error) {
        m_failed.insert(game, url);
        return {CoverPhase::Failure, {}};
    }
    // Neither loaded nor failed yet: the game waits on its URL, and an empty Cover is returned
    // until the cache signals.
    m_waiting[url].insert(game);
    return {};
}

void ColumnCardsModel::retryCover(int row)
{
    // Only a row with a remembered failure is refreshed; once forgotten, its next cover call asks
    // the cache again.
    if (const Game* game = gameAt(row); game && m_failed.remove(game))
        refreshRow(row);
}

void ColumnCardsModel::setVisibleRows(int first, int last)
{
    m_firstVisible = first;
    m_lastVisible = last;
    // Failures outside the new range are dropped, so those rows ask the cache again when they come
    // back into view.
    for (auto it = m_failed.begin(); it != m_failed.end();) {
        const int row = rowOf(it.key());
        if (row < first || row > last)
            it = m_failed.erase(it);
        else
            ++it;
    }
}

void ColumnCardsModel::onImageLoaded(const QString& url)
{
    // take removes the URL's waiters as it returns them, so each waiting game is refreshed once
    // per load.
    for (const Game* game : m_waiting.take(url))
        refreshRow(rowOf(game));
}

void ColumnCardsModel::onImageFailed(const QString& url)
{
    for (Game* game : m_waiting.take(url)) {
        const int row = rowOf(game);
        // A row out of view forgets at once: it loads again when it comes back.
        if (row >= m_firstVisible && row <= m_lastVisible) {
            m_failed.insert(game, url);
            refreshRow(row);
        }
    }
}
