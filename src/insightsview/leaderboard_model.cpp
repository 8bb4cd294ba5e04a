/*
 * Adapts the game list model to one Top 100 list. Covers come from leaderboardCoverURL, or no
 * address when it has none. Only the personal list's rows are editable. The rating field's text
 * passes through the free functions commitRating, ratingStep and ratingFieldText, and the text
 * each game last committed is kept under the game's pointer.
 */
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

bool LeaderboardModel::commitRating(int row, const QString& draft)
{
    Game* game = gameAt(row);
    if (!game)
        return false;
    const qint64 before = game->myRating();
    // The text is stored before refreshGames, so anything the refresh asks of ratingFieldText
    // already sees it.
    m_committedDrafts.insert(game, ::commitRating(*game, draft));
    // Also when nothing was stored: text that stores nothing gives way to the rating.
    refreshGames({game});
    // True only when the stored number changed; committing the rating the game already has reports
    // false.
    return game->myRating() != before;
}

std::optional<QString> LeaderboardModel::ratingStep(int row, const QString& draft) const
{
    const Game* game = gameAt(row);
    return game ? ::ratingStep(*game, draft) : std::nullopt;
}

QString LeaderboardModel::ratingFieldText(int row) const
{
    const Game* game = gameAt(row);
    return game ? ::ratingFieldText(*game, m_committedDrafts.value(game)) : QString();
}
