#pragma once

#include "mainwindow/custom_media_resolver.h"

#include <QList>

class Game;

// Makes every local ("file://") main or vertical cover part of its custom cover list
// and locks it. A cover counts as listed when an entry resolves to the same media file
// (compared without "#custom"); otherwise the cover text is appended as it is. Covers
// that are not local files, and the memories, are left alone. Running it twice
// changes nothing the second time.
void adoptLocalCovers(const QList<Game*>& games, const CustomMediaResolver& resolve);
