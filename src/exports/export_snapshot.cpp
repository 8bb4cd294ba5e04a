/*
 * Copies the board's columns and their games into plain values: every game's facts are read in one
 * pass, then each column's games are laid out one after another in the snapshot.
 */
#include "exports/export_snapshot.h"

#include "model/board_column.h"
#include "model/game.h"

ExportSnapshot takeExportSnapshot(const QList<BoardColumn*>& columns)
{
    ExportSnapshot snapshot;
    const QList<Game*> games = gamesOfColumns(columns);
    // facts and games are indexed together by the running position `next`, so the loop relies on
    // gamesOfColumns giving the games column after column in the given order.
    std::vector<GameFacts> facts = readGameFacts(games);
    snapshot.games.reserve(facts.size());
    qsizetype next = 0;
    for (const BoardColumn* column : columns) {
        ExportColumn& exported = snapshot.columns.emplace_back();
        exported.name = column->name();
        exported.colorHex = column->colorHex();
        exported.category = column->category();
        // Example: columns with 3, 0 and 2 games get firstGame 0, 3 and 3.
        exported.firstGame = next;
        exported.gameCount = column->games().size();
        for (qsizetype i = next; i < next + exported.gameCount; ++i) {
            const Game& game = *games[i];
            ExportGame& out = snapshot.games.emplace_back();
            static_cast<GameFacts&>(out) = std::move(facts[size_t(i)]);
            out.id = game.id();
            out.title = game.title();
            out.coverText = posterCoverURL(game);
            out.sortIndex = game.sortIndex();
            if (const std::optional<QDateTime> released = game.releaseDate())
                out.releaseYear = released->toLocalTime().date().year();
            out.column = snapshot.columns.size() - 1;
        }
        next += exported.gameCount;
    }
    return snapshot;
}
