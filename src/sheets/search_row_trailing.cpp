/*
 * Picks a result row's trailing part: the Added mark when the id is in added, otherwise a badge
 * with the column's name and colour for a matched library game that sits in a column, otherwise
 * the default button-only kind.
 */
#include "sheets/search_row_trailing.h"

#include "model/board_column.h"
#include "model/color_hex.h"
#include "model/game.h"
#include "sheets/library_match_index.h"

SearchRowTrailing searchRowTrailing(const RAWGGameItem& result, const QSet<qint64>& added,
                                    const LibraryMatchIndex& library, const std::optional<QUuid>& skippedGame)
{
    if (added.contains(result.id))
        return {SearchRowTrailing::Kind::AddedMark, {}, {}};
    // A game without a column gives no badge.
    const Game* game = library.existingGame(result, skippedGame);
    // No match, or a match without a column, falls back to ActionOnly.
    if (!game || !game->column())
        return {};
    const BoardColumn* column = game->column();
    return {SearchRowTrailing::Kind::InLibrary, column->name(), colorFromHex(column->colorHex())};
}
