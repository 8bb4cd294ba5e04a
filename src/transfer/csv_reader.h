#pragma once

#include "transfer/csv_game_item.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <stop_token>

// Reads imported text into game rows. Lenient: takes tables made elsewhere (tab,
// semicolon or comma delimiters, "Game" or "Name" for the title, columns of check marks
// naming the list) and plain lists of titles. Never rejects a file: what it cannot read
// gives absent fields or no row.

// Splits text into lines at every line-break character, each ending a line on its own:
// "a\r\nb" gives "a", "", "b", and an empty text gives one empty line.
QStringList splitImportLines(const QString& text);

// Four shapes. A table's header mentions both "title" and "platform": the exchange
// table, every known column read; a row without a title is skipped, unless the header is
// ours exactly as the export writes it and the row carries anything else, which is a game
// whose title the user cleared. Another program's table: only the column named "Title",
// "Name" or "Game" is read, each of its cells a title bound for "Wishlist", and the header
// is no game; a header of that one cell makes a table of one column, whose cells read as
// quoted or plain cells. A table's delimiter (tab, ";" or ",") is the one that splits the
// header into two cells or more, one of them naming the titles, and the most of the first
// rows into as many cells as the header, whatever other delimiters a header cell holds
// unquoted. A table without titles gives no row: text that some delimiter splits into a
// header of two cells or more and most of its first rows into as many, or whose header
// mentions "title" and "platform", with no column of titles either way (lacksTitleColumn).
// Any other text is a list: every non-blank line a title bound for "Wishlist", commas and
// all (readTitleLines). Rows come in file order.
// Each row costs work in proportion to its own cells, whatever the header holds. A
// reading that `stop` ends (the application quits) gives no row.
//
// A table's row ends at a carriage return or line feed outside quotes, so a quoted cell
// keeps its line breaks, each exactly as written (RFC 4180), and any other line break
// (next line, line separator) is a cell's text wherever it stands. A quote still open
// at the end of the text is a stray one: its row ends at its line's end, and every later
// line is a row of its own, as in a table whose cells hold no line break.
QList<CSVGameItem> processImportText(const QString& text, std::stop_token stop = {});
// The text is a table whose header names no column of titles ("App ID,Genre" or "Game
// Title,Platform" over rows of as many cells), so no row can be read.
bool lacksTitleColumn(const QString& text, std::stop_token stop = {});
// The text read as a list of titles, whatever it holds: every line trimmed, and each one
// that is not blank a title bound for "Wishlist" on "Custom". A reading that `stop` ends
// gives no row.
QList<CSVGameItem> readTitleLines(const QString& text, std::stop_token stop = {});
// The cells of one row. Quotes follow RFC 4180: a quoted cell may hold the delimiter,
// and "" inside it is one literal quote. A split that `stop` ends gives the cells read
// so far, and looks at `stop` often enough that no row, however long, delays it.
QStringList splitCSVLine(QStringView line, QChar delimiter, std::stop_token stop = {});

// Cell parsers; each gives absent for an index outside the row (-1 for a missing column).
std::optional<qint64> parseCSVInt(qsizetype index, const QStringList& cells);
std::optional<double> parseCSVDouble(qsizetype index, const QStringList& cells);
// Empty gives absent.
std::optional<QString> parseCSVString(qsizetype index, const QStringList& cells);
// Empty gives absent; otherwise the entries between "|", empty ones kept.
std::optional<QStringList> parseCSVList(qsizetype index, const QStringList& cells);
