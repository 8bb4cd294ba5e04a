/*
 * Keeps the shown games as rows in the given order and tracks each row's cover. `cover()` checks
 * the game's recorded failure first, then asks the shared cache, and files a game whose picture is
 * still loading under that picture's cache key in `m_waiting`. The cache's loaded and failed
 * signals take that key's waiting games and repaint their rows. The row index `m_rows` is rebuilt
 * lazily after each reorder, and `setVisibleRows` drops failures of rows that scrolled out of
 * view.
 */
#include "board/game_list_model.h"

#include "model/game.h"
#include "widgets/brindle_image_cache.h"

GameListModel::GameListModel(BrindleImageCache& cache, QObject* parent, CoverChoice coverChoice)
    : QAbstractListModel(parent), m_cache(cache), m_coverChoice(std::move(coverChoice))
{
    // Both signals carry the cache key, which is how `m_waiting` is looked up.
    connect(&m_cache, &BrindleImageCache::imageLoaded, this, &GameListModel::onImageLoaded);
    connect(&m_cache, &BrindleImageCache::imageFailed, this, &GameListModel::onImageFailed);
}

int GameListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has children.
    return parent.isValid() ? 0 : int(m_games.size());
}

QVariant GameListModel::data(const QModelIndex& index, int role) const
{
    Game* game = gameAt(index.row());
    // `gameAt` returns null for any out-of-range row, so an invalid index yields an empty variant.
    if (!game || index.parent().isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole: return game->title();
    case GameRole: return QVariant::fromValue(game);
    default: return {};
    }
}

int GameListModel::rowOf(const Game* game) const
{
    // An empty hash with games present means `setGames` just cleared it. An empty list leaves it
    // empty, so every lookup then gives -1.
    if (m_rows.isEmpty() && !m_games.isEmpty()) {
        m_rows.reserve(m_games.size());
        for (int row = 0; row < m_games.size(); ++row)
            m_rows.insert(m_games[row], row);
    }
    return m_rows.value(game, -1);
}

void GameListModel::setGames(const QList<Game*>& ordered)
{
    // The same order needs no reset, so the view keeps its layout and scroll position.
    if (ordered == m_games) {
        refreshAll();
        return;
    }
    beginResetModel();
    m_games = ordered;
    m_rows.clear();
    endResetModel();
}

void GameListModel::refreshGames(const QList<Game*>& games)
{
    // A game not shown here gives -1, which `refreshRow` ignores.
    for (const Game* game : games)
        refreshRow(rowOf(game));
}

void GameListModel::refreshAll()
{
    if (!m_games.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_games.size()) - 1));
}

void GameListModel::refreshRow(int row)
{
    if (row >= 0 && row < m_games.size())
        Q_EMIT dataChanged(index(row), index(row));
}

QString GameListModel::coverURL(int row) const
{
    const Game* game = gameAt(row);
    if (!game)
        return {};
    return m_coverChoice ? m_coverChoice(*game) : game->coverURL();
}

GameListModel::Cover GameListModel::cover(int row)
{
    Game* game = gameAt(row);
    if (!game)
        return {};
    const QString url = coverURL(row);
    // The key ties a failure to both the address and the size. After a new cover address or a new
    // pixel ratio, the old failure no longer matches and is erased.
    const QString key = BrindleImageCache::cacheKey(url, m_coverSize);
    if (const auto failed = m_failed.constFind(game); failed != m_failed.cend()) {
        if (*failed == key)
            return {CoverPhase::Failure, {}};
        m_failed.erase(failed); // the game has another cover now
    }
    // A null image without an error means the picture is still on its way.
    const BrindleImageCache::Lookup lookup = m_cache.request(url, m_coverSize);
    if (!lookup.image.isNull())
        return {CoverPhase::Success, lookup.image};
    if (lookup.error) {
        m_failed.insert(game, key);
        return {CoverPhase::Failure, {}};
    }
    // A set, so repeated paints while loading file the game once; the empty `Cover` paints as
    // loading.
    m_waiting[key].insert(game);
    return {};
}

void GameListModel::retryCover(int row)
{
    // `remove` returns how many entries went, so a row that has not failed does nothing.
    if (const Game* game = gameAt(row); game && m_failed.remove(game)) {
        // Without this, the cache would answer with the same failure at once; the repaint makes
        // painting call `cover()` again.
        m_cache.forgetFailure(coverURL(row), m_coverSize);
        refreshRow(row);
    }
}

void GameListModel::setVisibleRows(int first, int last)
{
    m_firstVisible = first;
    m_lastVisible = last;
    // With rows 0 to 11 on screen, a failure at row 20, or of a game no longer shown (row -1), is
    // erased and asks the cache again when painted.
    for (auto it = m_failed.begin(); it != m_failed.end();) {
        const int row = rowOf(it.key());
        if (row < first || row > last)
            it = m_failed.erase(it);
        else
            ++it;
    }
}

void GameListModel::onImageLoaded(const QString& key)
{
    // `take` empties the key, so a second signal for it finds no one waiting.
    for (const Game* game : m_waiting.take(key))
        refreshRow(rowOf(game));
}

void GameListModel::onImageFailed(const QString& key)
{
    // Before the first `setVisibleRows` the range is 0 to -1, so no failure is kept.
    for (Game* game : m_waiting.take(key)) {
        const int row = rowOf(game);
        // A row out of view forgets at once: it asks again when it comes back.
        if (row >= m_firstVisible && row <= m_lastVisible) {
            m_failed.insert(game, key);
            refreshRow(row);
        }
    }
}
