/*
 * Keeps the ranking of the perfect-score games. The free functions pick the games and order them
 * by `sortIndex`, and rewrite those indices as 1 to n. The list model shows the chosen games as a
 * flat list of titles that the view reorders by drag and drop. It takes its rows once, at
 * construction, and holds them as guarded pointers; each committed change of the context removes
 * rows whose game is gone or no longer live. A successful `moveRows` reorders the rows, renumbers
 * every live game in the new order and asks the context to save.
 */
#include "exports/perfect_game_ranking.h"

#include "store/model_context.h"

#include <algorithm>

namespace {

// Only a rating equal to this counts as perfect.
constexpr qint64 kPerfectRating = 100;

bool isInLibrary(const Game* game)
{
    // A null pointer stands for a destroyed game: a `QPointer` row turns null once its `Game` is
    // deleted.
    return game && game->isLive();
}

} // namespace

QList<Game*> perfectGamesInRankOrder(const QList<Game*>& games)
{
    QList<Game*> perfect;
    // Every pointer in `games` is dereferenced here, so none may be null.
    for (Game* game : games)
        if (game->myRating() == kPerfectRating)
            perfect.append(game);
    // The stable sort keeps games of equal `sortIndex` in input order: indices 2, 999, 1, 999 give
    // 1, 2, then the two 999s as they came.
    std::stable_sort(perfect.begin(), perfect.end(),
                     [](const Game* a, const Game* b) { return a->sortIndex() < b->sortIndex(); });
    return perfect;
}

void renumberRanking(const QList<Game*>& games)
{
    // Positions start at 1, and a null or non-live game takes no number: [A, deleted, B] gives A 1
    // and B 2, while the deleted game keeps its old index.
    qint64 position = 0;
    for (Game* game : games)
        if (isInLibrary(game))
            game->setSortIndex(++position);
}

PerfectGameRankingModel::PerfectGameRankingModel(ModelContext& context, QObject* parent)
    : QAbstractListModel(parent)
    , m_context(context)
{
    for (Game* game : perfectGamesInRankOrder(context.games()))
        m_games.append(game);
    connect(&context, &ModelContext::changesCommitted, this, &PerfectGameRankingModel::dropDeletedGames);
}

int PerfectGameRankingModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_games.size());
}

QVariant PerfectGameRankingModel::data(const QModelIndex& index, int role) const
{
    const Game* row = game(index.row());
    if (!row || index.parent().isValid() || role != Qt::DisplayRole)
        return {};
    return row->title();
}

Qt::ItemFlags PerfectGameRankingModel::flags(const QModelIndex& index) const
{
    // Rows are dropped between rows, never onto one.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

Qt::DropActions PerfectGameRankingModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

bool PerfectGameRankingModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                                       const QModelIndex& destinationParent, int destinationChild)
{
    const int rows = int(m_games.size());
    // The range checks reject child indexes, empty or out-of-range sources and destinations past
    // the end; `destinationChild` may equal `rows`, meaning after the last row.
    if (sourceParent.isValid() || destinationParent.isValid() || count < 1 || sourceRow < 0
        || sourceRow + count > rows || destinationChild < 0 || destinationChild > rows)
        return false;
    // A move onto itself changes nothing (and the view may not be told of it).
    if (destinationChild >= sourceRow && destinationChild <= sourceRow + count)
        return false;
    // `beginMoveRows` takes the destination in pre-move numbering, which is why the no-op test
    // above reaches `sourceRow + count`.
    beginMoveRows(QModelIndex(), sourceRow, sourceRow + count - 1, QModelIndex(), destinationChild);
    QList<QPointer<Game>> moving = m_games.mid(sourceRow, count);
    m_games.remove(sourceRow, count);
    // Removing first shifts the later rows up by `count`. With rows A B C D E, moving rows 1–2 to
    // destination 4 leaves A D E, inserts at 4 - 2 = 2 and gives A D B C E.
    const int insertAt = destinationChild > sourceRow ? destinationChild - count : destinationChild;
    for (int i = 0; i < count; ++i)
        m_games.insert(insertAt + i, moving[i]);
    endMoveRows();

    // Renumbers in the model's new order; games deleted but not yet dropped are skipped, leaving
    // no gap.
    renumberRanking(games());
    // The one place that saves by hand: the order is the user's work of this sheet. A
    // failed save is tried again by the store itself.
    m_context.save();
    return true;
}

Game* PerfectGameRankingModel::game(int row) const
{
    // A row out of range and a destroyed game both give null.
    return row >= 0 && row < m_games.size() ? m_games[row].data() : nullptr;
}

QList<Game*> PerfectGameRankingModel::games() const
{
    QList<Game*> games;
    // Destroyed games stay as null entries, so list positions still equal row numbers.
    for (const QPointer<Game>& game : m_games)
        games.append(game.data());
    return games;
}

void PerfectGameRankingModel::dropDeletedGames(const ModelChanges&)
{
    // Going from the end keeps the earlier rows' numbers valid while removing.
    for (int row = int(m_games.size()) - 1; row >= 0; --row) {
        // A row stays only while its game exists and is live.
        if (isInLibrary(m_games[row]))
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        m_games.removeAt(row);
        endRemoveRows();
    }
}
