#pragma once

#include <QList>

#include <functional>

class BoardColumn;
class QMenu;

// Fills a "Move to..." menu (a game's, or the bulk actions') anew: one entry per column in
// board order, named as the user typed it and cut short with an ellipsis when it is wider
// than half the screen. The menu scrolls when the columns are more than the screen holds.
// The entry of `unavailable` (the game's own column, if any) is disabled; choosing another
// calls `chosen` with its column, unless the column has left the library meanwhile.
void fillColumnChoiceMenu(QMenu& menu, const QList<BoardColumn*>& columns, const BoardColumn* unavailable,
                          const std::function<void(BoardColumn& column)>& chosen);
