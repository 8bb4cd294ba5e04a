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
// "a\r\nb" gives "a", "", "b", and an empty text gives one empty line. The lines are
// views into the text. A split that `stop` ends gives no line; it looks at `stop` often
// enough that no text, however long, delays it.
QList<QStringView> splitImportLines(QStringView text, std::stop_token stop = {});

// How imported text reads.
enum class ImportShape {
    ExchangeTable, // our own table, or one close to it: the header mentions a title and a platform
    ForeignTable,  // another program's table, or one column of titles: only its column of titles is read
    UntitledTable, // a table whose header names no column of titles
    TitleList,     // one title per line
};

// Imported text as one reading takes it: its shape and what it gives, in file order.
struct ImportText
{
    ImportShape shape = ImportShape::TitleList;
    QList<CSVGameItem> rows;
    // With UntitledTable (and no row): every line a title, imported only when the user says so.
    QList<CSVGameItem> lines;
};

// Reads imported text into rows, once. A table's header mentions both "title" and
// "platform": the exchange table, every known column read; a row without a title is
// skipped, unless the header is ours exactly as the export writes it and the row carries
// anything else, which is a game whose title the user cleared. Another program's table:
// only the column named "Title", "Name" or "Game" is read, each of its cells a title
// bound for "Wishlist", and the header is no game; a header of that one cell makes a
// table of one column, whose cells read as quoted or plain cells.
//
// The header is the first line that is not blank; a line of nothing but white space and
// delimiters (a spreadsheet's empty row, "," or ";;") is blank. Text is a table when its
// rows split like its header: a delimiter (tab, ";" or ",") splits the header into two
// cells or more, and more than half of the first 16 rows below it that are not blank
// (one at least) split like it, whatever other delimiters a header cell holds unquoted
// and whatever ends the lines. How a row splits like its header depends on how the header
// is written. A first line with a space after a delimiter and a cell that names no column
// as tables of games name theirs is written as people write titles ("Game, Set and
// Match"), and a row splits like it only into as many cells. Any other is written as a
// header is, by a program or by hand ("Name,Platform", "Name, Platform, Notes": every
// cell names a column, however it is spaced), and read alike, spaces or not: as programs
// and people leave out a row's last cells when they are empty, a row splits like it into
// two cells or more but no more than the header's, or into one cell when the header's
// first column is the titles and its other cells name columns ("Title,Rating", where
// "Title,The Beginning" over titles begins a list). Its delimiter is the one of those
// that gives the header a column of titles and splits the most of the first rows alike.
// A tab beside a comma or a semicolon, nothing but white space between them, is white
// space around that delimiter's cell (columns lined up by hand: `Title<TAB>,Platform`),
// and so is one at a row's start or end: where every tab of the header and of the first
// rows, as a comma or a semicolon reads them, stands so or inside quotes, the tab is no
// delimiter of the text, while one tab between two cells keeps it one (`Title<TAB>Notes`
// over `Halo<TAB>fun, short`).
// A header with a column of titles over no row at all is a table of no row (another
// program's export of an empty list), unless it is written like a title ("Game, Set and
// Match"). A header that mentions "title" and "platform" makes a table however its rows
// split (our own, over rows a hand edit cut short), and so does a header that is one
// title cell alone. A table without a column of titles gives no row, only its lines. Any
// other text is a list: every non-blank line a title bound for "Wishlist", commas and
// all, so a list whose first title reads "Name, …" over titles that split otherwise
// loses none of them to a header it never had.
// Each row costs work in proportion to its own cells, whatever the header holds. A
// reading that `stop` ends (the application quits) gives no row and no line.
//
// A table's row ends at a carriage return or line feed outside quotes, so a quoted cell
// keeps its line breaks, each exactly as written (RFC 4180), and any other line break
// (next line, line separator) is a cell's text wherever it stands; only a text that ends
// its lines with those other breaks (a file written with next lines or line separators
// for line ends) has its rows end at every line break outside quotes, a quoted cell's own
// still its text, line feeds included, in a row's first cell as in any other. Such a text,
// its rows so ended, has two rows or more, each but the last ended by a break other than
// a carriage return or line feed. Where a quote opens a cell depends on the delimiter:
// the text ends its lines so when a delimiter a table may use reads it so (`Title,Notes`
// over `Halo,"x` LF `y"`, its lines ended by line separators). A quote still open at the
// end of the text is a stray one: its row ends at its line's end, and every later line
// is a row of its own, as in a table whose cells hold no line break. A list's title ends
// at every line break, each trimmed, and a blank one is none.
ImportText readImportText(const QString& text, std::stop_token stop = {});
// The cells of one row. Quotes follow RFC 4180: a quoted cell may hold the delimiter,
// and "" inside it is one literal quote. White space outside a cell's quotes (a space, a
// tab that is not the delimiter, any other) is no part of it, as people type a space
// after a comma (`a, b ` gives "a" and "b", `a, "b" ` too, and `a,<tab>"b, c"` gives "a"
// and "b, c"); what stands inside the quotes is kept exactly (`" b "` gives " b "). A
// split that `stop` ends gives the cells read so far, and looks at `stop` often enough
// that no row, however long, delays it.
QStringList splitCSVLine(QStringView line, QChar delimiter, std::stop_token stop = {});

// Cell parsers; each gives absent for an index outside the row (-1 for a missing column).
std::optional<qint64> parseCSVInt(qsizetype index, const QStringList& cells);
std::optional<double> parseCSVDouble(qsizetype index, const QStringList& cells);
// Empty gives absent.
std::optional<QString> parseCSVString(qsizetype index, const QStringList& cells);
// Empty gives absent; otherwise the entries between "|", empty ones kept.
std::optional<QStringList> parseCSVList(qsizetype index, const QStringList& cells);
