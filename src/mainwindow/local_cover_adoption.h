#pragma once

#include "mainwindow/custom_media_resolver.h"

#include <QFuture>
#include <QList>

class Game;
class ModelContext;
class QObject;

// Makes every local ("file://") main or vertical cover part of its custom cover list
// and locks it. A cover counts as listed when an entry resolves to the same media file
// (compared without "#custom"); otherwise the cover text is appended as it is. Covers
// that are not local files, and the memories, are left alone. Running it twice
// changes nothing the second time.
void adoptLocalCovers(const QList<Game*>& games, const CustomMediaResolver& resolve);

// The same for every game of `library`, with the resolving (the file system's work, a
// few look-ups per cover) on a worker thread, so a large library keeps the window
// answering: the covers and lists are read now, and the changes are made on the thread
// of `receiver` in one turn once the worker is done (nothing is changed if `receiver` is
// gone by then). The program does this by itself, so no undo takes those changes back.
// A game deleted meanwhile is left alone; one whose cover or list was edited meanwhile
// is adopted as it is by then. The future finishes after the changes.
QFuture<void> adoptLocalCoversInBackground(ModelContext& library, CustomMediaResolver resolve, QObject* receiver);
