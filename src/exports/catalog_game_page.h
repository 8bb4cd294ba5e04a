#pragma once

#include <QImage>
#include <QList>

#include <vector>

class QPainter;
struct ExportSnapshot;

// One game page of the catalogue: up to eight games of one column.
struct GamePage
{
    static constexpr int capacity = 8;

    qsizetype column = 0;         // in the snapshot's columns
    std::vector<qsizetype> games; // positions in the snapshot's games, in order
    int pageNumber = 1;
};

// The page: the column's name and colour with the page number, a divider in the colour,
// and a grid of four rows of two cards, filled row by row, left then right; a half left
// empty stays empty. `covers` holds an image per game of the page, in order (a null one,
// or none, gives the placeholder). A column name too long for its line shrinks, then is
// cut short, so the grid always fits the page.
void paintGamePage(QPainter& painter, const ExportSnapshot& snapshot, const GamePage& page, const QList<QImage>& covers);
