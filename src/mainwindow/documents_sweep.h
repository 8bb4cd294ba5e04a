#pragma once

#include <QFuture>
#include <QList>
#include <QSet>
#include <QString>

#include <stop_token>

class Game;

// The standardised paths ("." and ".." removed, links not resolved) of the local files
// that the games' image texts (`Game::imageURLs`) refer to as "file://" URLs; a
// "#custom" suffix is a fragment and not part of the path.
QSet<QString> referencedMediaPaths(const QList<Game*>& games);

// Removes from the documents folder every item that is neither a backup package (any
// letter case of ".brindlebackup"), nor hidden, nor one of the referenced paths, and
// first the hidden copies that imports killed midway left there (removeAbandonedLeftovers;
// an import under way keeps its own). A folder goes with its contents; a link goes
// without being followed. A failed removal is skipped; a missing folder or a failed
// listing removes nothing. Checks `stop` before each removal.
void sweepOrphanedMediaFiles(const QString& documentsFolder, const QSet<QString>& referencedPaths,
                             std::stop_token stop = {});

// Takes the games' local image texts on the calling thread, then makes them into paths
// and sweeps on a worker thread and returns at once.
QFuture<void> scheduleOrphanedMediaCleanup(const QList<Game*>& games, const QString& documentsFolder,
                                           std::stop_token stop = {});
