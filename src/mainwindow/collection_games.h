#pragma once

#include <QList>
#include <QSet>
#include <QUuid>

class Game;
class TitleSortKeys;

// The games of the poster grid: those of `allGames` whose id passes the search and smart
// filter, ordered by title as the user's locale sorts it with letter case ignored; equal
// titles keep their order in `allGames`. `titleKeys` keeps each title's collation key from
// one ordering to the next.
QList<Game*> collectionGames(const QList<Game*>& allGames, const QSet<QUuid>& matchedGames, TitleSortKeys& titleKeys);
