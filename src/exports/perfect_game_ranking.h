#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

class Game;
class ModelContext;
struct ModelChanges;

// The order of the games rated exactly 100 for "THE GREAT EIGHT", kept in each game's
// `sortIndex` as 1, 2, 3, ...

// The games rated exactly 100, lowest `sortIndex` first; games of equal position keep
// the order they are given in (never ranked ones, at 999, come last).
QList<Game*> perfectGamesInRankOrder(const QList<Game*>& games);
// Positions 1 to n in list order, for every game still in the library.
void renumberRanking(const QList<Game*>& games);

// The rows of the ranking sheet: the perfect-score games of the library as they stood
// when the sheet opened, in ranking order. A rating changed later adds or removes no
// row; a game deleted meanwhile (an undo) loses its row at once and is never written.
// Rows move by internal drag and drop; after every move all rows are renumbered and
// the library is saved once. Main thread.
class PerfectGameRankingModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit PerfectGameRankingModel(ModelContext& context, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The title as the display text.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    // Moves the rows before `destinationChild` (counted before the move), renumbers and
    // saves. Only rows of this flat list move.
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                  int destinationChild) override;

    Game* game(int row) const;
    QList<Game*> games() const;

private:
    void dropDeletedGames(const ModelChanges& changes);

    ModelContext& m_context;
    QList<QPointer<Game>> m_games;
};
