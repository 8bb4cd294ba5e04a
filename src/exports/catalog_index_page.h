#pragma once

#include <QList>
#include <QString>

#include <array>
#include <vector>

class QPaintDevice;
class QPainter;

// One line of the catalogue's index: a column's header (its name and colour) or a game's
// title (in white, which the page draws in gray).
struct IndexRow
{
    QString text;
    bool isHeader = false;
    QString hexColor;

    friend bool operator==(const IndexRow&, const IndexRow&) = default;
};

// One index page: three text columns, filled left to right.
struct IndexPage
{
    static constexpr int columnCount = 3;
    // A column takes at most this many lines, fewer when taller lines fill it first.
    static constexpr int maxLinesPerColumn = 48;

    std::array<QList<IndexRow>, columnCount> columns;
    int pageNumber = 1;
};

// The lines cut into pages, numbered from 1: each text column takes lines while they
// fit its height as measured for `device`, and never more than maxLinesPerColumn. A
// header may end a column while its games go on in the next. No lines, no pages.
std::vector<IndexPage> paginateIndex(const QList<IndexRow>& rows, const QPaintDevice* device);

// The page: the "INDEX" header with the page number, a divider and the three columns.
// A header line is upper case in its colour and may wrap; a title is one line, cut
// short when too long.
void paintIndexPage(QPainter& painter, const IndexPage& page);
