#pragma once

#include "board/game_list_model.h"

#include <QHash>

// The ranked games of one Top 100 list with their covers (the vertical cover first, see
// leaderboardCoverURL). In "My Top 100" the rows are editable: their rating field keeps
// what the user last committed while it still names the stored rating.
class LeaderboardModel : public GameListModel
{
    Q_OBJECT

public:
    LeaderboardModel(bool isPersonal, BrindleImageCache& cache, QObject* parent = nullptr);

    bool isPersonal() const { return m_isPersonal; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Applies a rating field's text to the game of a row (see commitRating), and tells
    // whether that stored a rating, a step of its own. Its field then shows what it shows
    // next.
    bool commitRating(int row, const QString& draft);
    // The step that commitRating would make, by its name (see ratingStep).
    std::optional<QString> ratingStep(int row, const QString& draft) const;
    // What the rating field of a row shows.
    QString ratingFieldText(int row) const;

private:
    bool m_isPersonal;
    QHash<const Game*, QString> m_committedDrafts;
};
