#include "insightsview/leaderboard_model.h"

#include "insights/leaderboard.h"
#include "model/game.h"

LeaderboardModel::LeaderboardModel(bool isPersonal, BrindleImageCache& cache, QObject* parent)
    : GameListModel(cache, parent,
                    [](const Game& game) { return leaderboardCoverURL(game).value_or(QString()); })
    , m_isPersonal(isPersonal)
{
}

Qt::ItemFlags LeaderboardModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = GameListModel::flags(index);
    if (m_isPersonal && index.isValid())
        flags |= Qt::ItemIsEditable;
    return flags;
}

void LeaderboardModel::commitRating(int row, const QString& draft)
{
    if (Game* game = gameAt(row))
        m_committedDrafts.insert(game, ::commitRating(*game, draft));
}

QString LeaderboardModel::ratingFieldText(int row) const
{
    const Game* game = gameAt(row);
    return game ? ::ratingFieldText(*game, m_committedDrafts.value(game)) : QString();
}
