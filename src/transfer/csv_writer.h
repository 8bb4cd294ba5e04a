#pragma once

#include <QList>
#include <QString>

#include <functional>

class BoardColumn;
class Game;

// Writes the board as the exchange table: the fixed header line, then one row per game
// of every column, columns by position and games by their order within the column. Every
// field is quoted, keeping its line breaks inside the quotes (RFC 4180), and every row
// ends in a line feed; games without a column are left out.

// Turns an image URL text into the text that stands in the table (a backup package
// renames some images); by default the text is written as stored.
using CSVURLRewrite = std::function<QString(const QString&)>;

QString generateCSV(const QList<BoardColumn*>& columns, const CSVURLRewrite& rewriteURL = {});
// Appends the game's row, with `column` as its list, to `text`.
void csvRow(const Game& game, const BoardColumn& column, QString& text, const CSVURLRewrite& rewriteURL = {});

// The header line the writer emits, line feed included.
QString csvHeaderLine();
