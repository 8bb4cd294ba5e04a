#pragma once

#include <QList>

class Game;

// The orders of the two Top 100 lists. Each compares one stored integer, highest first,
// with no second key: games with equal keys keep the order they were handed in.

// a's own rating is greater than b's (compared as stored, without clamping).
bool myRatingOrder(const Game* a, const Game* b);
// a's critic score is greater than b's; both must have one.
bool metascoreOrder(const Game* a, const Game* b);

// Stable sorts by those orders; nothing is filtered or cut.
void sortGamesByMyRating(QList<Game*>& games);
// Every game must have a critic score (the callers keep only those above 0).
void sortGamesByMetascore(QList<Game*>& games);
