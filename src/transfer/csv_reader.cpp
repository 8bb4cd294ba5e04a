#include "transfer/csv_reader.h"

#include "transfer/csv_columns.h"
#include "transfer/csv_numbers.h"
#include "transfer/dropped_off_thread.h"
#include "transfer/line_breaks.h"

#include <QHash>
#include <QSet>
#include <QStringTokenizer>

#include <algorithm>
#include <array>
#include <limits>
#include <utility>
#include <vector>

namespace {

const QString kWishlist = QStringLiteral("Wishlist");

// What a check-box cell holds when it is ticked, in any case.
constexpr QStringView kTicks[] = {u"x", u"yes", u"true", u"1"};

// The header keys of the column of titles, in any case.
constexpr QStringView kTitleKeys[] = {u"title", u"game", u"name"};
// Longer than any key of a column, its words included.
constexpr qsizetype kLongestKey = 64;

// The header keys that mark a column of check marks; its header text names the list.
const std::array<QString, 8> kCheckBoxKeys = {
    QStringLiteral("playing"), QStringLiteral("backlog"), QStringLiteral("replay"), QStringLiteral("forever"),
    QStringLiteral("nope"),    QStringLiteral("wishlist"), QStringLiteral("completed"), QStringLiteral("retired"),
};

// The reader's key of every column but the title (which has aliases): its header in
// lower case. Built once, as a header line may hold millions of cells.
const QHash<QString, int>& columnKeys()
{
    static const QHash<QString, int> keys = [] {
        QHash<QString, int> byKey;
        for (int c = 1; c < CSVColumnCount; ++c)
            byKey.insert(QString::fromLatin1(CSVHeaders[c]).toLower(), c);
        return byKey;
    }();
    return keys;
}

bool isTick(QStringView cell)
{
    return std::any_of(std::begin(kTicks), std::end(kTicks),
                       [cell](QStringView tick) { return cell.compare(tick, Qt::CaseInsensitive) == 0; });
}

// White space around a cell, outside its quotes (spaces, tabs, line breaks that end no
// row): no part of the cell, and a quote after nothing but such space still opens it
// (`a,\t"b, c"`). The delimiter is never such space: in a tab table a tab parts cells.
// Every trim and every look for an opening quote asks this, so they cannot disagree.
bool isSpaceAroundCell(QChar c, QChar delimiter)
{
    return c != delimiter && c.isSpace();
}

// A row or cell without the white space around it (isSpaceAroundCell): a tab row keeps
// its leading empty cells.
QStringView trimmedOfSpace(QStringView text, QChar delimiter)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && isSpaceAroundCell(text[begin], delimiter))
        ++begin;
    while (end > begin && isSpaceAroundCell(text[end - 1], delimiter))
        --end;
    return text.sliced(begin, end - begin);
}

QStringView trimmedOfQuotes(QStringView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == u'"')
        ++begin;
    while (end > begin && text[end - 1] == u'"')
        --end;
    return text.sliced(begin, end - begin);
}

std::optional<QString> cellIfPresent(qsizetype index, const QStringList& cells)
{
    if (index < 0 || index >= cells.size())
        return std::nullopt;
    return cells[index];
}

std::optional<QDateTime> parseCSVDate(qsizetype index, const QStringList& cells)
{
    const auto seconds = parseCSVDouble(index, cells);
    return seconds ? dateFromCSVSeconds(*seconds) : std::nullopt;
}

struct TableLayout
{
    QChar delimiter;
    qsizetype title = -1;
    // The header is ours, cell for cell as the export writes it.
    bool ownHeader = false;
    std::array<qsizetype, CSVColumnCount> columns;
    // Check-box columns, leftmost first: index and header text as written.
    std::vector<std::pair<qsizetype, QString>> checkBoxes;

    qsizetype operator[](CSVColumn c) const { return columns[size_t(c)]; }
};

// How many characters of a text are read between two looks at the stop token.
constexpr qsizetype kStopCheckInterval = 1 << 16;

// Looks at a stop token once every kStopCheckInterval characters read, the first time at
// once. It counts what a loop reads rather than asking where the loop stands: a loop that
// steps over two characters at a time (a quoted cell's "") would pass every place a look
// was due. One look serves the loops of one scan: a loop within a loop counts on it too.
class StopLook
{
public:
    explicit StopLook(std::stop_token stop) : m_stop(std::move(stop)) {}

    // Counts `characters` more read (a step of a loop reads one or two); whether a look
    // has seen the stop requested, this one when it is due or an earlier one.
    bool stopped(qsizetype characters = 1)
    {
        if (m_seen)
            return true;
        m_left -= characters;
        if (m_left > 0)
            return false;
        m_left = kStopCheckInterval;
        m_seen = m_stop.stop_requested();
        return m_seen;
    }

    // Whether a look has seen the stop requested, without counting.
    bool seen() const { return m_seen; }

private:
    std::stop_token m_stop;
    qsizetype m_left = 0;
    bool m_seen = false;
};

// The text as a string of its own, copied a stretch at a time with a look at the stop
// in between: a title may be a whole file's one line, and a copy of hundreds of
// megabytes takes seconds. A copy that the stop ends is cut short.
QString copyOf(QStringView text, std::stop_token stop)
{
    if (text.size() <= kStopCheckInterval)
        return text.toString();
    QString copy;
    copy.reserve(text.size());
    for (qsizetype at = 0; at < text.size() && !stop.stop_requested(); at += kStopCheckInterval)
        copy += text.sliced(at, std::min(kStopCheckInterval, text.size() - at));
    return copy;
}

// Hands each line of the text, split as splitImportLines splits it, to `take` until
// `take` returns false or `look` sees the stop.
template <class Take>
void forEachLine(QStringView text, StopLook& look, Take take)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (look.stopped())
            return;
        if (isLineBreak(text[i])) {
            if (!take(text.sliced(start, i - start)))
                return;
            start = i + 1;
        }
    }
    take(text.sliced(start));
}

// Hands the cells of one line to `take`, left to right, as splitCSVLine describes them,
// each with whether its line holds a space right before it (after the delimiter), until
// `stop` is requested: each a view that lasts until `take` returns, so a cell is copied
// only where it is kept. The header is read through this without keeping its cells: a
// broken or hostile file may have millions of them, or one of a whole file.
template <class Take>
void forEachCell(QStringView line, QChar delimiter, Take take, std::stop_token stop = {})
{
    StopLook look(std::move(stop));
    if (!line.contains(u'"')) {
        for (QStringView cell : qTokenize(line, delimiter)) {
            if (look.stopped(cell.size() + 1))
                return;
            take(trimmedOfSpace(cell, delimiter), cell.startsWith(u' '));
        }
        return;
    }

    QString cell;
    qsizetype kept = 0;  // the cell up to its last quoted or other character
    bool begun = false;  // a quote or another character came: from here white space is text, a quote too
    bool quoted = false; // inside a quoted stretch
    bool spaced = line.startsWith(u' ');
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (look.stopped())
            return;
        const QChar c = line[i];
        if (quoted) {
            if (c != u'"') {
                cell += c;
            } else if (i + 1 < line.size() && line[i + 1] == u'"') {
                cell += c;
                ++i;
            } else {
                quoted = false;
            }
            kept = cell.size();
        } else if (c == delimiter) {
            cell.truncate(kept);
            take(QStringView(cell), spaced);
            cell.clear();
            kept = 0;
            begun = false;
            spaced = line.sliced(i + 1).startsWith(u' ');
        } else if (c == u'"' && !begun) {
            quoted = true;
            begun = true;
        } else {
            const bool space = isSpaceAroundCell(c, delimiter);
            begun = begun || !space;
            if (begun)
                cell += c;
            if (!space)
                kept = cell.size();
        }
    }
    cell.truncate(kept);
    take(QStringView(cell), spaced);
}

// The delimiters a table may use; when two read a table equally well, the earlier wins.
constexpr std::array<QChar, 3> kDelimiters = {u'\t', u';', u','};

// Whether a row holds nothing but white space, delimiters and empty quoted cells: a row of
// empty cells, as a spreadsheet writes its empty rows (",", ";;") and a program quoting
// every cell writes them ("",""), whichever delimiter the table turns out to use. Quotes
// come in pairs there: a run of four is a quoted cell holding a quote. A row may be a
// whole file's line of commas: it is read with looks at the stop, and one that the stop
// ends finds the row blank.
bool isBlankRow(QStringView row, StopLook& look)
{
    qsizetype quotes = 0;
    for (const QChar c : row) {
        if (look.stopped())
            return true;
        if (c == u'"') {
            ++quotes;
            continue;
        }
        if (quotes != 0 && quotes != 2)
            return false;
        quotes = 0;
        if (!c.isSpace() && std::find(kDelimiters.begin(), kDelimiters.end(), c) == kDelimiters.end())
            return false;
    }
    return quotes == 0 || quotes == 2;
}

// A table's quoted cells, read a character at a time as forEachCell reads them: a quote
// opens a quoted cell only first in its cell, after nothing but white space
// (isSpaceAroundCell), and inside one a doubled quote is a quote and a lone one ends it.
// forEachTableRow and tabsOnlyPad read quotes through this, so they agree on which
// characters a quoted cell holds.
class QuoteReading
{
public:
    // Where quotes are not `trusted`, none opens a quoted cell: each is text.
    explicit QuoteReading(QChar delimiter, bool trusted = true) : m_delimiter(delimiter), m_trusted(trusted) {}

    // Whether the character read next stands inside a quoted cell (its closing quote too).
    bool quoted() const { return m_quoted; }

    // Reads text[at], and the quote after it where the two are a quote inside a quoted
    // cell: where the next character to read stands.
    qsizetype read(QStringView text, qsizetype at)
    {
        const QChar c = text[at];
        if (m_quoted) {
            if (c == u'"') {
                if (at + 1 < text.size() && text[at + 1] == u'"')
                    return at + 2;
                m_quoted = false;
            }
        } else if (c == m_delimiter) {
            m_blank = true;
        } else if (c == u'"' && m_blank && m_trusted) {
            m_quoted = true;
            m_blank = false;
        } else {
            m_blank = m_blank && isSpaceAroundCell(c, m_delimiter);
        }
        return at + 1;
    }

private:
    QChar m_delimiter;
    bool m_trusted;
    bool m_quoted = false;
    bool m_blank = true; // the cell so far is white space alone, so a quote opens it
};

// Where a table's rows end, outside quoted cells.
enum class RowEnds {
    CarriageReturnsAndLineFeeds, // as every program that writes tables ends them (isTableRowBreak)
    EveryLineBreak,              // a text whose lines end only at other breaks too (isLineBreak)
};

// Hands the rows of a table to `take`, in order, until `take` returns false or `look` sees
// the stop: its text split at every row end outside a quoted cell (QuoteReading), so it
// agrees with forEachCell on where every cell and row ends. A quote still open at the end
// of the text was a stray one, not a cell spanning the rest: its row ends at its own
// line's end, and from there on every line is a row, as tables were read before rows could
// span lines. So a broken quote costs one scan to the end, never one per line. Blank rows
// (isBlankRow) are left out, as no reading finds anything in them: the header is the first
// row that is not blank, whatever blank lines, rows of empty cells or line ends (a carriage
// return and line feed end a row twice) come before or between the rows. Each row is a
// view into the text, so the line break right after it is the one that ended it.
template <class Take>
void forEachTableRow(QStringView text, QChar delimiter, RowEnds ends, StopLook& look, Take take)
{
    const auto endsRow = [everyBreak = ends == RowEnds::EveryLineBreak](QChar c) {
        return everyBreak ? isLineBreak(c) : isTableRowBreak(c);
    };
    const qsizetype size = text.size();
    qsizetype start = 0;
    bool quotesTrusted = true;
    for (;;) {
        QuoteReading quotes(delimiter, quotesTrusted);
        qsizetype firstBreak = -1;
        qsizetype end = size;
        for (qsizetype i = start; i < size; i = quotes.read(text, i)) {
            if (look.stopped())
                return;
            if (endsRow(text[i])) {
                if (!quotes.quoted()) {
                    end = i;
                    break;
                }
                if (firstBreak < 0)
                    firstBreak = i;
            }
        }
        if (quotes.quoted() && firstBreak >= 0) {
            end = firstBreak;
            quotesTrusted = false;
        }
        const QStringView row = text.sliced(start, end - start);
        if (!isBlankRow(row, look) && !look.seen() && !take(row))
            return;
        if (look.seen() || end == size)
            return;
        start = end + 1;
    }
}

// The rows of a table (forEachTableRow), at most `maxRows` of them, the first ones. A split
// that `stop` ends gives no row.
QList<QStringView> splitTableRows(QStringView text, QChar delimiter, RowEnds ends, std::stop_token stop,
                                  qsizetype maxRows = std::numeric_limits<qsizetype>::max())
{
    QList<QStringView> rows;
    StopLook look(std::move(stop));
    forEachTableRow(text, delimiter, ends, look, [&rows, maxRows](QStringView row) {
        rows << row;
        return rows.size() < maxRows;
    });
    if (look.seen())
        return {};
    return rows;
}

bool isTitleKey(QStringView cell)
{
    const QStringView key = trimmedOfQuotes(cell.trimmed());
    return std::any_of(std::begin(kTitleKeys), std::end(kTitleKeys),
                       [key](QStringView title) { return key.compare(title, Qt::CaseInsensitive) == 0; });
}

TableLayout readHeader(QStringView header, QChar delimiter, std::stop_token stop)
{
    TableLayout layout;
    layout.delimiter = delimiter;
    layout.columns.fill(-1);

    qsizetype i = 0;
    bool ownCells = true;
    forEachCell(trimmedOfSpace(header, layout.delimiter), layout.delimiter, [&](QStringView cell, bool) {
        const QStringView text = trimmedOfQuotes(cell.trimmed());
        ownCells = ownCells && i < CSVColumnCount && text == QLatin1String(CSVHeaders[i]);
        // No key is longer: a cell that is a whole file's line is not copied for nothing.
        const QString key = text.size() <= kLongestKey ? text.toString().toLower() : QString();
        if (layout.title < 0 && isTitleKey(text))
            layout.title = i;
        if (const auto column = columnKeys().constFind(key); column != columnKeys().constEnd())
            if (layout.columns[*column] < 0)
                layout.columns[*column] = i;
        for (const QString& checkBoxKey : kCheckBoxKeys)
            if (key == checkBoxKey)
                layout.checkBoxes.emplace_back(i, trimmedOfQuotes(cell).toString());
        ++i;
    }, stop);
    layout.columns[size_t(CSVColumn::Title)] = layout.title;
    layout.ownHeader = ownCells && i == CSVColumnCount;
    return layout;
}

// The "Current Column" cell when it holds a name, else the leftmost ticked check-box
// column, else "Wishlist". Only the check-box columns the row reaches are looked at, so
// a short row under a header of very many costs no more than its own cells.
QString listOf(const TableLayout& layout, const QStringList& cells)
{
    const auto current = cellIfPresent(layout[CSVColumn::CurrentColumn], cells);
    if (current && !current->isEmpty())
        return *current;
    for (const auto& [index, headerText] : layout.checkBoxes) {
        if (index >= cells.size())
            break;
        if (isTick(cells[index]))
            return headerText;
    }
    return kWishlist;
}

CSVGameItem itemOf(const TableLayout& layout, const QStringList& cells)
{
    auto at = [&layout](CSVColumn c) { return layout[c]; };
    CSVGameItem item;
    item.title = cells[layout.title];
    item.platform = cellIfPresent(at(CSVColumn::Platform), cells).value_or(QString());
    item.genres = cellIfPresent(at(CSVColumn::Genres), cells);
    item.list = listOf(layout, cells);
    item.listCategory = cellIfPresent(at(CSVColumn::ColumnCategory), cells);
    item.metascore = parseCSVInt(at(CSVColumn::Metascore), cells);
    item.myRating = parseCSVInt(at(CSVColumn::MyRating), cells);
    item.personalNotes = cellIfPresent(at(CSVColumn::PersonalNotes), cells);
    item.rawgID = parseCSVInt(at(CSVColumn::RawgID), cells);
    // The ids of IGDB games are negated; the lowest integer has no negation.
    if (item.rawgID == std::numeric_limits<qint64>::min())
        item.rawgID.reset();
    item.coverURL = parseCSVString(at(CSVColumn::CoverURL), cells);
    item.verticalCoverURL = parseCSVString(at(CSVColumn::VerticalCoverURL), cells);
    item.timeToBeat = parseCSVDouble(at(CSVColumn::TimeToBeat), cells);
    item.releaseDate = parseCSVDate(at(CSVColumn::ReleaseDate), cells);
    item.dateAdded = parseCSVDate(at(CSVColumn::DateAdded), cells);
    item.aboutGame = parseCSVString(at(CSVColumn::AboutGame), cells);
    item.purchasePrice = parseCSVDouble(at(CSVColumn::PurchasePrice), cells);
    item.developer = parseCSVString(at(CSVColumn::Developer), cells);
    item.publisher = parseCSVString(at(CSVColumn::Publisher), cells);
    item.ageRating = parseCSVString(at(CSVColumn::AgeRating), cells);
    item.gameModes = parseCSVString(at(CSVColumn::GameModes), cells);
    item.franchise = parseCSVString(at(CSVColumn::Franchise), cells);
    item.customCovers = parseCSVList(at(CSVColumn::CustomCovers), cells);
    item.customVerticalCovers = parseCSVList(at(CSVColumn::CustomVerticalCovers), cells);
    item.customMemories = parseCSVList(at(CSVColumn::CustomMemories), cells);
    return item;
}

CSVGameItem titleListItem(const QString& title)
{
    CSVGameItem item;
    item.title = title;
    item.platform = QStringLiteral("Custom");
    item.list = kWishlist;
    item.listCategory = kWishlist;
    return item;
}

// Whether a header cell names a column as the tables of games name theirs: each of its
// words is a word of such a name ("Platform", "Release Date", "app_id", "Rating"), where
// the rest of a title ("The Beginning", "Rank and Serial") is not.
bool namesColumn(QStringView cell)
{
    const QStringView name = trimmedOfQuotes(cell.trimmed());
    if (name.size() > kLongestKey)
        return false;
    static const QSet<QString> words = [] {
        QSet<QString> known;
        for (const char* word : {"title", "game", "name", "year", "rating", "score", "status", "statuses", "notes",
                                 "hours", "playtime", "price", "id", "app", "shelf", "shelves", "tags", "review",
                                 "url", "series", "platforms", "genre", "developers", "publishers", "franchises",
                                 "released", "added", "dates", "rank", "region", "format", "owned", "played",
                                 "priority", "comments", "system", "console"})
            known.insert(QString::fromLatin1(word));
        for (const char* header : CSVHeaders)
            for (const QString& word : QString::fromLatin1(header).toLower().split(u' '))
                known.insert(word);
        for (const QString& key : kCheckBoxKeys)
            known.insert(key);
        return known;
    }();
    const QStringList cellWords = name.toString()
                                      .toLower()
                                      .replace(u'_', u' ')
                                      .replace(u'-', u' ')
                                      .simplified()
                                      .split(u' ', Qt::SkipEmptyParts);
    return !cellWords.isEmpty()
           && std::all_of(cellWords.begin(), cellWords.end(), [](const QString& word) { return words.contains(word); });
}

struct HeaderCells
{
    qsizetype cells = 0;
    qsizetype title = -1; // the leftmost "title", "game" or "name" cell
    // Written as people write titles: a space follows a delimiter, and a cell names no
    // column ("Game, Set and Match"). A line whose cells all name columns is a header
    // however it is spaced ("Name, Platform, Notes"), read as one written without spaces.
    bool likeATitle = false;
    // The titles are the first column, and every other cell names a column (namesColumn).
    bool titlesLead = false;
};

HeaderCells readHeaderCells(QStringView header, QChar delimiter, std::stop_token stop = {})
{
    HeaderCells read;
    bool spaced = false;
    bool firstNamesColumn = false;
    bool othersNameColumns = true;
    forEachCell(
        trimmedOfSpace(header, delimiter), delimiter,
        [&](QStringView cell, bool spaceBefore) {
            if (read.title < 0 && isTitleKey(cell))
                read.title = read.cells;
            if (read.cells == 0) {
                firstNamesColumn = namesColumn(cell);
            } else {
                spaced = spaced || spaceBefore;
                othersNameColumns = othersNameColumns && namesColumn(cell);
            }
            ++read.cells;
        },
        stop);
    read.likeATitle = spaced && !(firstNamesColumn && othersNameColumns);
    read.titlesLead = read.title == 0 && othersNameColumns;
    return read;
}

qsizetype cellCount(QStringView row, QChar delimiter, std::stop_token stop)
{
    qsizetype count = 0;
    forEachCell(trimmedOfSpace(row, delimiter), delimiter, [&count](QStringView, bool) { ++count; }, stop);
    return count;
}

// The "delimiter" of a table of one column: a row never holds one outside quotes, so
// each row is one cell, read as a quoted or plain cell of any table.
constexpr QChar kOneColumn = u'\n';
// How many rows after the header, blank ones left out, show how well a delimiter reads
// the table.
constexpr qsizetype kSampleRows = 16;

// Whether a header mentions both "title" and "platform", in any case. It is looked
// through a stretch at a time with a look at the stop in between, as a header may be a
// whole file's one line; a look that `stop` ends finds no mention.
bool mentionsTitleAndPlatform(QStringView header, std::stop_token stop)
{
    const std::array<QStringView, 2> words = {u"title", u"platform"};
    std::array<bool, 2> mentioned = {false, false};
    for (qsizetype at = 0; at < header.size(); at += kStopCheckInterval) {
        if (stop.stop_requested())
            return false;
        // Each stretch reaches into the next by a word, so a word across the two is found.
        const QStringView stretch = header.sliced(at, std::min(header.size() - at, kStopCheckInterval + words[1].size()));
        for (size_t w = 0; w < words.size(); ++w)
            mentioned[w] = mentioned[w] || stretch.contains(words[w], Qt::CaseInsensitive);
        if (mentioned[0] && mentioned[1])
            return true;
    }
    return false;
}

// Whether a row of `cells` splits like `header`. People write titles with a space after
// their commas ("Half-Life, Episode One"): under a first line written like a title, a row
// splits like it only in full. Programs write a header without, and people write one by
// hand with cells that all name columns ("Name, Platform, Notes"); either may leave out
// a row's last cells when they are empty: under such a header a shorter row splits like
// it too, down to the title alone where the titles are its first column and the other
// cells name columns: "Title,Rating" over "Halo" heads a table, where
// "Title,The Beginning" over "Halo" is a list's first title. A row of more cells than
// the header is a line that the delimiter only happens to cut.
bool splitsLikeHeader(qsizetype cells, const HeaderCells& header)
{
    if (header.likeATitle)
        return cells == header.cells;
    const qsizetype fewest = header.titlesLead ? 1 : 2;
    return cells >= fewest && cells <= header.cells;
}

// Whether the tabs of a table's first rows, its header among them, only pad the cells of a
// comma or a semicolon table, as in columns lined up by hand (`Celeste<TAB>,Switch`): read
// with one of those delimiters, each tab outside quotes stands beside a comma or a
// semicolon, or at its row's start or end, with nothing but white space between them, and
// so stands between no two cells. However evenly they would split the rows, such tabs part
// none. One tab between two cells in any of them (`Halo<TAB>fun, short`) keeps the tab a
// delimiter the table may use. The rows and their quoted cells are those each delimiter
// reads (forEachTableRow), as a quote after a comma opens a cell, and may hold a tab or a
// line break, only where commas part cells. A row may be a whole file's line: the rows are
// read with looks at the stop, and a look that the stop ends finds a tab that parts cells.
bool tabsOnlyPad(QStringView text, RowEnds ends, std::stop_token stop)
{
    StopLook look(std::move(stop));
    const auto rowTabsPad = [&look](QStringView row, QChar delimiter) {
        const auto isOtherDelimiter = [](QChar c) { return c == u',' || c == u';'; };
        QuoteReading quotes(delimiter);
        qsizetype run = -1; // where the run of white space outside quotes read last began, while it goes on
        bool tab = false;   // in that run
        for (qsizetype i = 0; i < row.size(); i = quotes.read(row, i)) {
            if (look.stopped())
                return false;
            if (!quotes.quoted() && isSpaceAroundCell(row[i], delimiter)) {
                run = run < 0 ? i : run;
                tab = tab || row[i] == u'\t';
            } else if (tab && run > 0 && !isOtherDelimiter(row[run - 1]) && !isOtherDelimiter(row[i])) {
                return false;
            } else {
                run = -1;
                tab = false;
            }
        }
        return true; // a run that ends the row pads, as one that begins it does
    };
    constexpr std::array<QChar, 2> others = {u';', u','};
    return std::any_of(others.begin(), others.end(), [&](QChar delimiter) {
        qsizetype rows = 0;
        bool pad = true;
        forEachTableRow(text, delimiter, ends, look, [&](QStringView row) {
            pad = rowTabsPad(row, delimiter);
            return pad && ++rows < 1 + kSampleRows;
        });
        return pad && !look.seen();
    });
}

// How the first rows of a text read with the delimiters a table may use.
struct TableGuess
{
    // Of the delimiters that split the header into two cells or more, one of them naming
    // the titles, over rows like the header, over no row at all when it is not written
    // like a title (another program's export of an empty list), or over any rows under a
    // header that mentions a title and a platform: the one that splits the most of the
    // first rows like the header. Which delimiters the header holds says little: other
    // programs write a comma table's header cell "Tags; Genres" unquoted.
    std::optional<QChar> titled;
    // Some delimiter splits the header into two cells or more, and more than half of the
    // first rows (one at least) like it: the text is a table, named columns or not.
    bool isTable = false;
};

// Looks at the header and the first rows below it only. A look that `stop` ends finds
// nothing.
TableGuess guessTable(QStringView text, RowEnds ends, std::stop_token stop)
{
    TableGuess guess;
    qsizetype bestFit = -1;
    for (const QChar delimiter : kDelimiters) {
        const QList<QStringView> rows = splitTableRows(text, delimiter, ends, stop, 1 + kSampleRows);
        if (stop.stop_requested())
            return {};
        if (rows.isEmpty()) // nothing but blank lines
            return guess;
        const HeaderCells header = readHeaderCells(rows.first(), delimiter, stop);
        if (header.cells < 2 || (delimiter == u'\t' && tabsOnlyPad(text, ends, stop)))
            continue;
        const qsizetype sampled = rows.size() - 1;
        qsizetype fit = 0;
        for (qsizetype n = 1; n < rows.size(); ++n)
            if (splitsLikeHeader(cellCount(rows[n], delimiter, stop), header))
                ++fit;
        // A first line that reads like a header is one only when the rows split like it:
        // "Name, Rank and Serial" over titles that split otherwise begins a list. Alone, it
        // is a header unless it is written like a title ("Game, Set and Match").
        const bool rowsSplitLikeHeader = 2 * fit > sampled;
        guess.isTable = guess.isTable || rowsSplitLikeHeader;
        const bool alone = sampled == 0 && !header.likeATitle;
        if (header.title >= 0 && fit > bestFit
            && (rowsSplitLikeHeader || alone || mentionsTitleAndPlatform(rows.first(), stop))) {
            guess.titled = delimiter;
            bestFit = fit;
        }
    }
    return guess;
}

// Imported text as the reader takes it: its shape and, for a table with a column of
// titles, its delimiter and rows that are not blank, the header first.
struct Table
{
    ImportShape shape;
    QChar delimiter;
    QList<QStringView> rows;

    QStringView header() const { return rows.first(); }
};

// Whether the text ends its lines at breaks that end no row of a table (next line, line
// separator) rather than at carriage returns and line feeds, as a table of a file so
// written would be one row, its header alone: its rows, ending at every line break outside
// quotes, are two or more, and each but the last ends at such a break. A quoted cell keeps
// its own line feeds then, also in a row's first cell. Where a quote opens a cell, and so
// which line breaks a quoted cell holds, depends on the delimiter (`Halo,Xbox,"x` opens
// one only where commas part cells), which the rows must show first: the text ends its
// lines so when it reads so with a delimiter a table may use, as guessTable then reads
// it. A text holding none of them reads alike with each, as one column. Each reading
// stops at the first row that shows a carriage return or line feed ending a row before
// another.
bool endsLinesAtOtherBreaks(QStringView text, std::stop_token stop)
{
    StopLook look(std::move(stop));
    return std::any_of(kDelimiters.begin(), kDelimiters.end(), [&](QChar delimiter) {
        qsizetype rows = 0;
        bool endedAtTableRowBreak = false; // the row taken last
        bool anotherFollowed = false;      // a row after one that a carriage return or line feed ended
        forEachTableRow(text, delimiter, RowEnds::EveryLineBreak, look, [&](QStringView row) {
            anotherFollowed = endedAtTableRowBreak;
            ++rows;
            const qsizetype end = row.data() - text.data() + row.size();
            endedAtTableRowBreak = end < text.size() && isTableRowBreak(text[end]);
            return !anotherFollowed;
        });
        return !look.seen() && rows > 1 && !anotherFollowed;
    });
}

// A header that mentions both a title and a platform is our own table's, read whole.
// Any other text is a table with titles when a delimiter gives its header a column of
// titles and splits its rows alike, or when its header is that column alone. Text that
// reads as a table without one, or whose header mentions a title and a platform without
// naming a column of titles, is a table without titles: its lines are not titles unless
// the user says so, for "App ID,Genre" and "Half-Life, Episode One" on every line read
// alike. Only the rest is a list of titles, commas and all.
Table tableOf(QStringView text, RowEnds ends, std::stop_token stop)
{
    const Table list{ImportShape::TitleList, {}, {}};
    const TableGuess guess = guessTable(text, ends, stop);
    const QChar delimiter = guess.titled.value_or(kOneColumn);
    const QList<QStringView> first = splitTableRows(text, delimiter, ends, stop, 1);
    if (stop.stop_requested() || first.isEmpty()) // stopped, or nothing but blank lines: no title
        return list;
    const QStringView header = first.first();
    const auto table = [&](ImportShape shape) -> Table {
        QList<QStringView> rows = splitTableRows(text, delimiter, ends, stop);
        if (stop.stop_requested())
            return list;
        return {shape, delimiter, std::move(rows)};
    };
    if (guess.titled)
        return table(mentionsTitleAndPlatform(header, stop) ? ImportShape::ExchangeTable : ImportShape::ForeignTable);
    if (readHeaderCells(header, kOneColumn, stop).title == 0)
        return table(ImportShape::ForeignTable);
    if (guess.isTable || mentionsTitleAndPlatform(header, stop))
        return {ImportShape::UntitledTable, {}, {}};
    return list;
}

// Whether a row of the table is a game. A row without a title is none, except in our
// own table: the export writes a game whose title the user cleared like any other, and
// every one of its rows carries more than the title (its date added, at least), while a
// row of empty cells carries nothing.
bool isGameRow(const TableLayout& layout, const QStringList& cells)
{
    if (layout.title >= cells.size())
        return false;
    if (!cells[layout.title].isEmpty())
        return true;
    return layout.ownHeader && std::any_of(cells.begin(), cells.end(), [](const QString& cell) { return !cell.isEmpty(); });
}

// The rows of a table whose first row is the header.
QList<CSVGameItem> parseTable(const Table& table, std::stop_token stop)
{
    QList<CSVGameItem> items;
    const TableLayout layout = readHeader(table.header(), table.delimiter, stop);
    if (layout.title < 0)
        return items;

    for (qsizetype n = 1; n < table.rows.size(); ++n) {
        const QStringList cells = splitCSVLine(trimmedOfSpace(table.rows[n], layout.delimiter), layout.delimiter, stop);
        if (stop.stop_requested())
            break;
        if (isGameRow(layout, cells))
            items << itemOf(layout, cells);
    }
    return items;
}

// The titles of another program's table, bound for "Wishlist" like a list of titles.
QList<CSVGameItem> parseForeignTable(const Table& table, std::stop_token stop)
{
    QList<CSVGameItem> items;
    const qsizetype title = readHeaderCells(table.header(), table.delimiter, stop).title;
    if (title < 0)
        return items;
    for (qsizetype n = 1; n < table.rows.size(); ++n) {
        const QStringList cells = splitCSVLine(trimmedOfSpace(table.rows[n], table.delimiter), table.delimiter, stop);
        if (stop.stop_requested())
            break;
        const QString cell = title < cells.size() ? cells[title].trimmed() : QString();
        if (!cell.isEmpty())
            items << titleListItem(cell);
    }
    return items;
}

// Every line trimmed, and each one that is not blank a title bound for "Wishlist" on
// "Custom".
QList<CSVGameItem> titleLines(QStringView text, std::stop_token stop)
{
    QList<CSVGameItem> items;
    for (const QStringView line : splitImportLines(text, stop)) {
        const QStringView title = line.trimmed();
        if (!title.isEmpty())
            items << titleListItem(copyOf(title, stop));
        if (stop.stop_requested())
            break;
    }
    return items;
}

} // namespace

QList<QStringView> splitImportLines(QStringView text, std::stop_token stop)
{
    QList<QStringView> lines;
    StopLook look(std::move(stop));
    forEachLine(text, look, [&lines](QStringView line) {
        lines << line;
        return true;
    });
    if (look.seen())
        return {};
    return lines;
}

namespace {

// Reads the text in the shape it takes (tableOf), its table's rows ending at `ends`.
ImportText readRows(QStringView text, RowEnds ends, std::stop_token stop)
{
    const Table table = tableOf(text, ends, stop);
    ImportText read{table.shape, {}, {}};
    switch (table.shape) {
    case ImportShape::ExchangeTable: read.rows = parseTable(table, stop); break;
    case ImportShape::ForeignTable: read.rows = parseForeignTable(table, stop); break;
    case ImportShape::UntitledTable: read.lines = titleLines(text, stop); break;
    case ImportShape::TitleList: read.rows = titleLines(text, stop); break;
    }
    if (stop.stop_requested()) {
        dropOffThisThread(std::move(read));
        return {};
    }
    return read;
}

} // namespace

ImportText readImportText(const QString& text, std::stop_token stop)
{
    const RowEnds ends =
        endsLinesAtOtherBreaks(text, stop) ? RowEnds::EveryLineBreak : RowEnds::CarriageReturnsAndLineFeeds;
    return readRows(text, ends, stop);
}

QStringList splitCSVLine(QStringView line, QChar delimiter, std::stop_token stop)
{
    QStringList cells;
    // At most one cell per delimiter and one more: a line of millions of cells grows
    // its list once.
    cells.reserve(line.count(delimiter) + 1);
    forEachCell(line, delimiter, [&cells, stop](QStringView cell, bool) { cells << copyOf(cell, stop); }, stop);
    return cells;
}

std::optional<qint64> parseCSVInt(qsizetype index, const QStringList& cells)
{
    const auto cell = cellIfPresent(index, cells);
    return cell ? parseCSVInteger(*cell) : std::nullopt;
}

std::optional<double> parseCSVDouble(qsizetype index, const QStringList& cells)
{
    const auto cell = cellIfPresent(index, cells);
    return cell ? parseCSVNumber(*cell) : std::nullopt;
}

std::optional<QString> parseCSVString(qsizetype index, const QStringList& cells)
{
    auto cell = cellIfPresent(index, cells);
    if (cell && cell->isEmpty())
        cell.reset();
    return cell;
}

std::optional<QStringList> parseCSVList(qsizetype index, const QStringList& cells)
{
    const auto cell = parseCSVString(index, cells);
    return cell ? std::optional<QStringList>(cell->split(u'|')) : std::nullopt;
}
