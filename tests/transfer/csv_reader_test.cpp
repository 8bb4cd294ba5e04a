#include "transfer/csv_reader.h"

#include "transfer/csv_columns.h"
#include "transfer/csv_writer.h"

#include "transfer_test_support.h"

#include <limits>

namespace {

QList<CSVGameItem> read(const QString& text)
{
    return readImportText(text).rows;
}

bool lacksTitleColumn(const QString& text)
{
    return readImportText(text).shape == ImportShape::UntitledTable;
}

QStringList titles(const QList<CSVGameItem>& items)
{
    QStringList result;
    for (const CSVGameItem& item : items)
        result << item.title;
    return result;
}

QStringList lists(const QList<CSVGameItem>& items)
{
    QStringList result;
    for (const CSVGameItem& item : items)
        result << item.list;
    return result;
}

TEST(CSVReader, LinesEndAtEveryLineBreakCharacterOnItsOwn)
{
    const auto lines = [](const QString& text) {
        QStringList strings;
        for (const QStringView line : splitImportLines(text))
            strings << line.toString();
        return strings;
    };
    EXPECT_EQ(lines(QString()), QStringList{QString()});
    EXPECT_EQ(lines(QStringLiteral("a\r\nb\n")), (QStringList{"a", "", "b", ""}));
    EXPECT_EQ(lines(QStringLiteral("1\v2\f3\u00854\u20285\u20296")), (QStringList{"1", "2", "3", "4", "5", "6"}));
}

TEST(CSVReader, DelimiterComesFromTheHeader)
{
    struct Case
    {
        const char* text;
        QStringList titles;
        QStringList platforms;
    };
    const Case cases[] = {
        {"Title\tPlatform\tx;y,z\nA\tPC;1,2\t\n", {"A"}, {"PC;1,2"}},
        {"Title;Platform;x,y\nA;PC,1;z\n", {"A"}, {"PC,1"}},
        {"Title,Platform\nA,PC;Mac\n", {"A"}, {"PC;Mac"}},
        // White space outside quotes is no part of a cell.
        {"Title,Platform\nA, PC \n", {"A"}, {"PC"}},
    };
    for (const Case& c : cases) {
        const auto items = read(QString::fromUtf8(c.text));
        EXPECT_EQ(titles(items), c.titles) << c.text;
        QStringList platforms;
        for (const auto& item : items)
            platforms << item.platform;
        EXPECT_EQ(platforms, c.platforms) << c.text;
    }
}

// People type a space after a delimiter, in our own table too: white space outside the
// quotes of a cell is no part of it, in every column, and what stands inside the quotes
// is kept exactly, as the export quotes every cell. A quote after any such white space,
// a tab as well as a space, opens the cell, in the header as in a row and across lines,
// while a tab table's tab parts cells. Each text is read with LF and CR LF.
TEST(CSVReader, WhiteSpaceOutsideQuotesIsNoPartOfACell)
{
    struct Row
    {
        QString title;
        QString platform;
        QString list;
        std::optional<qint64> metascore;
        std::optional<QString> developer = std::nullopt;
        std::optional<QString> notes = std::nullopt; // with CR LF, its line feeds read as CR LF
        bool operator==(const Row&) const = default;
    };
    struct Case
    {
        const char* name;
        const char* text;
        QList<Row> rows;
        ImportShape shape = ImportShape::ExchangeTable;
    };
    const QString wishlist = QStringLiteral("Wishlist");
    const QString custom = QStringLiteral("Custom");
    const Case cases[] = {
        {"the titles second", "Platform, Title\nXbox, Halo\nPC, Portal\n", {{"Halo", "Xbox", wishlist, {}}, {"Portal", "PC", wishlist, {}}}},
        {"the column named", "Title, Platform, Current Column\nHalo, Xbox, Backlog\n", {{"Halo", "Xbox", "Backlog", {}}}},
        {"a score and a tick", "Title; Platform; Metascore; Backlog\nHalo ; Xbox ; 85 ; x \n", {{"Halo", "Xbox", "Backlog", 85}}},
        {"tabs and no-break spaces", "Title,Platform\n\tHalo\t,\u00a0Xbox\u00a0\n", {{"Halo", "Xbox", wishlist, {}}}},
        {"quoted cells", "Title,Platform,Current Column\n \" Halo \" ,\"Xbox \", \"Backlog\"\n", {{" Halo ", "Xbox ", "Backlog", {}}}},
        {"another program's quoted cell after a tab", "Name,Platform\nHalo,\t\"Xbox, 360\"\nPortal,PC\n",
         {{"Halo", custom, wishlist, {}}, {"Portal", custom, wishlist, {}}}, ImportShape::ForeignTable},
        {"a quoted cell after a tab", "Title,Platform,Developer\nHalo,PC,\t\"Bungie, Inc\"\nPortal,PC,Valve\n",
         {{"Halo", "PC", wishlist, {}, "Bungie, Inc"}, {"Portal", "PC", wishlist, {}, "Valve"}}},
        {"quoted cells after a no-break space and a space and a tab",
         "Title,Platform,Developer\nHalo,\u00a0\"PC, Xbox\", \t\"Bungie, Inc\"\n",
         {{"Halo", "PC, Xbox", wishlist, {}, "Bungie, Inc"}}},
        {"a quoted header cell after a tab", "Title,\t\"Platform, System\",Developer\nHalo,PC,Bungie\n",
         {{"Halo", QString(), wishlist, {}, "Bungie"}}},
        {"a quoted cell across lines after a tab", "Title,Platform,Personal Notes\nHalo,PC,\t\"one\ntwo\"\nPortal,PC,x\n",
         {{"Halo", "PC", wishlist, {}, {}, "one\ntwo"}, {"Portal", "PC", wishlist, {}, {}, "x"}}},
        {"a tab table, quoted cells after its tabs and a space",
         "Title\tPlatform\tDeveloper\nHalo\t\t \"Bungie\tInc\"\n\"Portal\"\t\"PC, Mac\"\tValve\n",
         {{"Halo", QString(), wishlist, {}, "Bungie\tInc"}, {"Portal", "PC, Mac", wishlist, {}, "Valve"}}},
    };
    for (const Case& c : cases) {
        for (const bool crlf : {false, true}) {
            const auto lineEnds = [crlf](QString text) { return crlf ? text.replace(u'\n', QStringLiteral("\r\n")) : text; };
            const std::string name = std::string(c.name) + (crlf ? ", CR LF" : ", LF");
            const ImportText read = readImportText(lineEnds(QString::fromUtf8(c.text)));
            EXPECT_EQ(read.shape, c.shape) << name;
            QList<Row> rows;
            for (const CSVGameItem& item : read.rows)
                rows << Row{item.title, item.platform, item.list, item.metascore, item.developer, item.personalNotes};
            QList<Row> expected = c.rows;
            for (Row& row : expected)
                if (row.notes)
                    row.notes = lineEnds(*row.notes);
            EXPECT_EQ(rows, expected) << name;
        }
    }
}

// A table reads as the file has it: what a quoted header cell holds separates no cells,
// and only CR and LF end a row, so a cell holding any other line break stays one cell of
// one row. A list of titles still ends a title at every line break.
TEST(CSVReader, TablesReadAsTheFileHasThem)
{
    struct Case
    {
        const char* name;
        QString text;
        QStringList titles;
        QStringList platforms;
    };
    const QString custom = QStringLiteral("Custom");
    const Case cases[] = {
        {"semicolon inside a quoted header cell", "App ID,Name,\"Tags; Genres\"\n220,Half-Life 2,\"FPS; Classic\"\n",
         {"Half-Life 2"}, {custom}},
        {"tab inside a quoted header cell", "Title,Platform,\"Notes\tmore\"\nA,PC,x\n", {"A"}, {"PC"}},
        {"quoted header, semicolon in a row", "\"Title\",\"Platform\",\"a;b\"\n\"A\",\"PC;Mac\",\"x\"\n", {"A"}, {"PC;Mac"}},
        {"doubled quotes inside the quoted cell", "Title,Platform,\"say \"\"hi; there\"\"\"\nA,PC,x\n", {"A"}, {"PC"}},
        {"semicolon outside quotes still counts", "Title;Platform;\"a,b\"\nA;PC,1;x\n", {"A"}, {"PC,1"}},
        {"tab outside quotes still counts", "Title\tPlatform\t\"a;b\"\nA\tPC;1\tx\n", {"A"}, {"PC;1"}},
        {"line breaks of other kinds inside another program's cells",
         QStringLiteral("Name,Year\nZelda\u2028Mario,1986\nSonic\u0085Tails,1991\nPac\u2029Man,1980\n"),
         {"Zelda\u2028Mario", "Sonic\u0085Tails", "Pac\u2029Man"}, {custom, custom, custom}},
        {"line breaks of other kinds inside exchange cells", QStringLiteral("Title,Platform\nA\u2028B,PC\u0085Mac\nC\vD,E\fF\n"),
         {"A\u2028B", "C\vD"}, {"PC\u0085Mac", "E\fF"}},
        {"a list of titles", QStringLiteral("Zelda\u2028Mario\u0085Sonic\n"), {"Zelda", "Mario", "Sonic"}, {custom, custom, custom}},
    };
    for (const Case& c : cases) {
        const auto items = read(c.text);
        EXPECT_EQ(titles(items), c.titles) << c.name;
        QStringList platforms;
        for (const auto& item : items)
            platforms << item.platform;
        EXPECT_EQ(platforms, c.platforms) << c.name;
    }
}

TEST(CSVReader, TitleAliasesAndTheTitleListFallback)
{
    // "Name" or "Game" names the title column of a table…
    EXPECT_EQ(titles(read(QStringLiteral("Platform,Name,Title\nPC,Doom,Other\n"))), QStringList{"Doom"});
    EXPECT_EQ(titles(read(QStringLiteral("Game;Platform;Title (old)\nQuake;PC;x\n"))), QStringList{"Quake"});
    // Plain text: blank lines give nothing, titles are trimmed.
    const auto plain = read(QStringLiteral("Celeste\n\n   Hollow Knight  \r\n"));
    ASSERT_EQ(titles(plain), (QStringList{"Celeste", "Hollow Knight"}));
    for (const CSVGameItem& item : plain) {
        CSVGameItem expected;
        expected.title = item.title;
        expected.platform = QStringLiteral("Custom");
        expected.list = QStringLiteral("Wishlist");
        expected.listCategory = QStringLiteral("Wishlist");
        EXPECT_EQ(item, expected);
    }
    // "title" and "platform" but no title cell: no rows at all, and that is why.
    const QString noTitleCell = QStringLiteral("Game Title,Platform\nDoom,PC\n");
    EXPECT_TRUE(read(noTitleCell).isEmpty());
    EXPECT_TRUE(lacksTitleColumn(noTitleCell));
    EXPECT_TRUE(read(QString()).isEmpty());
    EXPECT_FALSE(lacksTitleColumn(QString()));
}

// Exports of other programs: the header is never a game, only the column of titles is
// read, and a table without one is told apart from a list of titles. Its lines are then
// no rows, only titles to offer.
TEST(CSVReader, TablesOfOtherPrograms)
{
    struct Case
    {
        const char* name;
        const char* text;
        QStringList titles; // what a table without titles offers, line by line, when it lacks them
        bool lacksTitles = false;
    };
    const Case cases[] = {
        {"Grouvee shelf",
         "id,name,shelves,platforms,rating,genres\n"
         "1,Celeste,\"{\"\"Played\"\": 1}\",\"{\"\"PC\"\": 1}\",5,\"{\"\"Platformer\"\": 1}\"\n"
         "2,\"Warhammer 40,000: Dawn of War\",,,,\n",
         {"Celeste", "Warhammer 40,000: Dawn of War"}},
        {"Steam with ids", "App ID,Name,Playtime (Hours)\n2630,Call of Duty 2,4.72\n220,Half-Life 2,12.5\n",
         {"Call of Duty 2", "Half-Life 2"}},
        {"spaces after commas", "Name, Rating, Release\nHades, 9, 2020\n Outer Wilds ,10,2019\n",
         {"Hades", "Outer Wilds"}},
        {"semicolons", "Rank;GAME;Hours\n1;Celeste;40\n2;;3\n", {"Celeste"}},
        {"tabs", "Hours\t Title \n40\tCeleste\n", {"Celeste"}},
        // A header of one cell naming the titles is a table of one column: quoted or plain
        // cells, the header no game.
        {"one quoted column", "\"Title\"\n\"Deep Game\"\n", {"Deep Game"}},
        {"one column in any case", "NAME\r\n\"Portal \"\"2\"\"\"\r\n  Celeste  \r\n\r\nHalf-Life, Episode One\r\nSteins;Gate\r\n",
         {"Portal \"2\"", "Celeste", "Half-Life, Episode One", "Steins;Gate"}},
        {"one column, a cell across lines", "game\n\"Zelda\nII\"\nMetroid\n", {"Zelda\nII", "Metroid"}},
        // Text that one delimiter splits into a header of two cells or more and rows like
        // it, or whose header mentions a title and a platform, is a table without titles.
        {"semicolon table in another language", "Titel;Plattform\nPortal 2;PC\nHalf-Life;PC\n",
         {"Titel;Plattform", "Portal 2;PC", "Half-Life;PC"}, true},
        {"comma table of ids", "App ID,Genre\n620,Puzzle\n400,Puzzle\n", {"App ID,Genre", "620,Puzzle", "400,Puzzle"}, true},
        {"as Python writes it, a quoted comma", "App ID,Genre\r\n620,\"Puzzle, Co-op\"\r\n400,Puzzle\r\n",
         {"App ID,Genre", "620,\"Puzzle, Co-op\"", "400,Puzzle"}, true},
        {"tab table, most rows alike", "Hours\tRating\n40\t9\n12\n3\t7\n", {"Hours\tRating", "40\t9", "12", "3\t7"}, true},
        {"exchange header without a title cell", "Game Title,Platform\nDoom,PC\n", {"Game Title,Platform", "Doom,PC"}, true},
        {"exchange header alone, without a title cell", "Game Title, Platform\n", {"Game Title, Platform"}, true},
        {"titles each with a comma", "Half-Life, Episode One\nPortal, Still Alive\n",
         {"Half-Life, Episode One", "Portal, Still Alive"}, true},
        {"titles each with a semicolon", "Steins;Gate\nChaos;Child\n", {"Steins;Gate", "Chaos;Child"}, true},
        // Any other text is a list of titles.
        {"list of titles", "Yes, Your Grace\nCeleste\n", {"Yes, Your Grace", "Celeste"}},
        // A first title that a delimiter splits into a cell named like a column of titles
        // heads no table unless more than half of the rows split like it.
        {"list whose first title begins \"Name, \"", "Name, Rank and Serial\nCeleste\nHalf-Life, Episode One\n",
         {"Name, Rank and Serial", "Celeste", "Half-Life, Episode One"}},
        {"list whose first title begins \"Game, \"", "Game, Set and Match\r\nWarhammer 40,000: Dawn of War, Gold\r\nCeleste\r\n",
         {"Game, Set and Match", "Warhammer 40,000: Dawn of War, Gold", "Celeste"}},
        {"list whose first title begins \"Title; \"", "Title; The Board Game\nSteins;Gate\nCeleste\nPortal 2\n",
         {"Title; The Board Game", "Steins;Gate", "Celeste", "Portal 2"}},
        {"header over rows only half of which split like it", "Name,Year\nZelda,1986\n\nMetroid,NES,1986\n",
         {"Name,Year", "Zelda,1986", "Metroid,NES,1986"}},
        {"list of titles, most without a comma", "Half-Life, Episode One\nCeleste\nPortal 2\n",
         {"Half-Life, Episode One", "Celeste", "Portal 2"}},
        {"one title with a comma", "Warhammer 40,000: Dawn of War\n", {"Warhammer 40,000: Dawn of War"}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const ImportText read = readImportText(text);
        EXPECT_EQ(read.shape == ImportShape::UntitledTable, c.lacksTitles) << c.name;
        const QList<CSVGameItem>& items = c.lacksTitles ? read.lines : read.rows;
        EXPECT_EQ(titles(items), c.titles) << c.name;
        EXPECT_TRUE((c.lacksTitles ? read.rows : read.lines).isEmpty()) << c.name;
        for (const CSVGameItem& item : items) {
            // Every other column is ignored: the row is a title bound for the wishlist.
            EXPECT_EQ(item.platform, QStringLiteral("Custom")) << c.name;
            EXPECT_EQ(item.list, QStringLiteral("Wishlist")) << c.name;
            EXPECT_EQ(item.genres, std::nullopt) << c.name;
            EXPECT_EQ(item.coverURL, std::nullopt) << c.name;
        }
    }
}

// The header is the first line that is not blank, a row of empty cells being blank, and
// the rows that show whether it heads a table are the 16 below it that are not blank,
// whatever ends the lines. Under a header as programs write one, without a space after
// its delimiters, or as people write one, every cell naming a column however it is
// spaced, a row that leaves out its last cells, down to the title alone, splits like it,
// and the header alone is an export of an empty list. Under a first line written as
// people write titles, a space after a delimiter and a cell that names no column, only a
// row of as many cells does, and alone it is a title. The header is never a game, and a
// list whose lines split unlike its first line stays a list, as does a text whose lines
// end only at breaks that end no table row. Each text is read with LF and with CR LF line
// ends.
TEST(CSVReader, HeadersAndRowsAsOtherProgramsWriteThem)
{
    struct Case
    {
        const char* name;
        QString text;
        ImportShape shape;
        QStringList titles; // of the rows, or of the lines a table without titles offers
    };
    const auto numbered = [](const QString& pattern, int count) {
        QString lines;
        for (int i = 0; i < count; ++i)
            lines += pattern.arg(i) + u'\n';
        return lines;
    };
    const auto titled = [](const QString& pattern, int count) {
        QStringList titles;
        for (int i = 0; i < count; ++i)
            titles << pattern.arg(i);
        return titles;
    };
    const QString rankAndSerial = QStringLiteral("Name, Rank and Serial");
    const Case cases[] = {
        {"a header alone", "Name,Platform\n", ImportShape::ForeignTable, {}},
        {"a header of two cells alone", "Name,Year", ImportShape::ForeignTable, {}},
        {"a semicolon header alone", "Game;Genre\n", ImportShape::ForeignTable, {}},
        {"a header alone after blank lines", "\n \nTitle\tYear\n\n", ImportShape::ForeignTable, {}},
        {"a header without titles alone", "App ID,Genre\n", ImportShape::TitleList, {"App ID,Genre"}},
        // A title written with a space after its comma is no header, alone or over titles.
        {"a title naming a column alone", "Game, Set and Match\n", ImportShape::TitleList, {"Game, Set and Match"}},
        {"another title naming a column alone", "Title, The Beginning\n", ImportShape::TitleList, {"Title, The Beginning"}},
        {"titles with commas, the first naming a column",
         "Game, Set, and Match\nHalf-Life, Episode One\nPortal, Still Alive\nCeleste\n", ImportShape::TitleList,
         {"Game, Set, and Match", "Half-Life, Episode One", "Portal, Still Alive", "Celeste"}},
        {"titles with commas, the first with more",
         "Warhammer 40,000: Dawn of War, Gold Edition\nHalf-Life, Episode One\nPortal, Still Alive\nCeleste\n",
         ImportShape::TitleList,
         {"Warhammer 40,000: Dawn of War, Gold Edition", "Half-Life, Episode One", "Portal, Still Alive", "Celeste"}},
        {"a header written by hand over rows in full", "Name, Platform\nCeleste, Switch\nHades, PC\n",
         ImportShape::ForeignTable, {"Celeste", "Hades"}},
        {"a header written by hand over shorter rows", "Name, Platform, Notes\nCeleste, Switch\nHades, PC, great\n",
         ImportShape::ForeignTable, {"Celeste", "Hades"}},
        {"a header by hand over rows of two and three cells", "Name, Platform, Notes\nHalo, Xbox\nPortal, PC\nCeleste, Switch, great\n",
         ImportShape::ForeignTable, {"Halo", "Portal", "Celeste"}},
        {"a header with one stray space", "Name,Platform, Notes\nHalo,Xbox\nPortal,PC\nCeleste,Switch,great\n",
         ImportShape::ForeignTable, {"Halo", "Portal", "Celeste"}},
        {"a header by hand with a year", "Title, Year, Notes\nHalo, 2001\nPortal, 2007, short\nCeleste, 2018\nHades, 2020\n",
         ImportShape::ForeignTable, {"Halo", "Portal", "Celeste", "Hades"}},
        {"a header by hand with hours", "Name, Platform, Hours\nHalo, Xbox, 12\nPortal, PC\nCeleste, Switch\n",
         ImportShape::ForeignTable, {"Halo", "Portal", "Celeste"}},
        {"a header by hand over a title alone", "Name, Platform\nHalo, Xbox\nCeleste\n", ImportShape::ForeignTable,
         {"Halo", "Celeste"}},
        {"a semicolon header by hand over a title alone", "Name; Platform\nHalo; Xbox\nCeleste\n", ImportShape::ForeignTable,
         {"Halo", "Celeste"}},
        {"a header by hand over titles alone", "Name, Platform\nHalo\nPortal\nCeleste\n", ImportShape::ForeignTable,
         {"Halo", "Portal", "Celeste"}},
        {"a header by hand over rows with and without a year", "Game, Year\nHalo, 2001\nCeleste\nHades\nPortal 2, 2011\n",
         ImportShape::ForeignTable, {"Halo", "Celeste", "Hades", "Portal 2"}},
        {"a header by hand alone", "Name, Platform\n", ImportShape::ForeignTable, {}},
        {"a header over a title alone", "Name,Platform\nCeleste\n", ImportShape::ForeignTable, {"Celeste"}},
        {"a header over titles alone", "Title,Rating\nHalo\nPortal\nDoom\n", ImportShape::ForeignTable, {"Halo", "Portal", "Doom"}},
        {"a header of named columns over titles alone", "Name,Release_Date,app-id\nHalo\nPortal\n",
         ImportShape::ForeignTable, {"Halo", "Portal"}},
        // Over titles alone, a first line is a header only when its other cells name columns.
        {"a title naming a column over titles", "Title,The Beginning\nHalo\nPortal\n", ImportShape::TitleList,
         {"Title,The Beginning", "Halo", "Portal"}},
        {"another title naming a column over titles", "Name,Rank and Serial\nHalo\nPortal\n", ImportShape::TitleList,
         {"Name,Rank and Serial", "Halo", "Portal"}},
        {"a header over rows with and without their last cell", "Name,Year\nZelda,1986\n\nMetroid\n", ImportShape::ForeignTable,
         {"Zelda", "Metroid"}},
        {"a spreadsheet's empty row of commas first", ",\nName,Platform\nCeleste,Switch\nHades,PC\n", ImportShape::ForeignTable,
         {"Celeste", "Hades"}},
        {"a spreadsheet's empty row of semicolons first", ";;\nName,Platform\nCeleste,Switch\nHades,PC\n",
         ImportShape::ForeignTable, {"Celeste", "Hades"}},
        {"an empty row of quoted cells first", "\"\",\"\"\nName,Platform\nCeleste,Switch\n", ImportShape::ForeignTable,
         {"Celeste"}},
        {"a row of one quoted quote is no empty row", "\"\"\"\"\nName,Platform\nCeleste,Switch\n", ImportShape::TitleList,
         {"\"\"\"\"", "Name,Platform", "Celeste,Switch"}},
        {"a byte-order mark and an empty row first, as the file is decoded",
         QString::fromUtf8("\xEF\xBB\xBF,,\nName,Platform\nCeleste,Switch\nHades,PC\n"), ImportShape::ForeignTable,
         {"Celeste", "Hades"}},
        // A table's rows end only at CR and LF: as a table, each of these is one row of many
        // lines, read by its lines.
        {"lines ended by line separators", QStringLiteral("Name,Year\u2028Halo,2001\u2028Portal,2007\u2028"),
         ImportShape::ForeignTable, {"Halo", "Portal"}},
        {"lines ended by next lines", QStringLiteral("Name,Year\u0085Halo,2001\u0085Portal,2007\n"),
         ImportShape::ForeignTable, {"Halo", "Portal"}},
        {"our own header, lines ended by line separators", QStringLiteral("Title,Platform\u2028Halo,PC\u2028"),
         ImportShape::ExchangeTable, {"Halo"}},
        {"titles, lines ended by paragraph separators", QStringLiteral("Game, Set and Match\u2029Celeste"),
         ImportShape::TitleList, {"Game, Set and Match", "Celeste"}},
        {"a column of titles, a long one, lines ended by line separators",
         QStringLiteral("Title\u2028") + QString(100000, u'x') + QStringLiteral("\u2028Halo"), ImportShape::ForeignTable,
         {QString(100000, u'x'), "Halo"}},
        {"a column of titles over a line of commas, lines ended by line separators",
         QStringLiteral("Title\u2028") + QString(100000, u',') + QStringLiteral("\u2028Halo"), ImportShape::ForeignTable,
         {"Halo"}},
        {"lines ended by paragraph separators", QStringLiteral("Name,Year\u2029Halo,2001\u2029Portal,2007"),
         ImportShape::ForeignTable, {"Halo", "Portal"}},
        {"rows without their last empty cells", "Name,Platform,Notes\nHalf-Life,PC\nPortal,PC\n", ImportShape::ForeignTable,
         {"Half-Life", "Portal"}},
        {"some rows without their last cell", "Title,Year,Notes\nAlpha,1999\nBravo,2001\nCharlie,2005,great\n",
         ImportShape::ForeignTable, {"Alpha", "Bravo", "Charlie"}},
        {"a table without titles, rows without their last cell", "Titel;Plattform;Notiz\nPortal 2;PC\nHalf-Life;PC;gut\n",
         ImportShape::UntitledTable, {"Titel;Plattform;Notiz", "Portal 2;PC", "Half-Life;PC;gut"}},
        {"our own table after a blank line", "\nTitle,Platform\nHalf-Life,PC\n", ImportShape::ExchangeTable, {"Half-Life"}},
        // Half of the 16 rows below the first line split like it: no table.
        {"a list, half of its first rows with a comma",
         rankAndSerial + u'\n' + numbered(QStringLiteral("A%1, B"), 8) + numbered(QStringLiteral("Single %1"), 16),
         ImportShape::TitleList,
         QStringList{rankAndSerial} + titled(QStringLiteral("A%1, B"), 8) + titled(QStringLiteral("Single %1"), 16)},
        {"a list, blank lines among its first rows",
         rankAndSerial + QStringLiteral("\nA, B\n") + QString(15, u'\n') + numbered(QStringLiteral("Single %1"), 10),
         ImportShape::TitleList, QStringList{rankAndSerial, "A, B"} + titled(QStringLiteral("Single %1"), 10)},
        {"a list whose lines split unlike its first",
         "Game, Set and Match\nWarhammer 40,000: Dawn of War, Gold Edition\nHalf-Life\nPortal\n", ImportShape::TitleList,
         {"Game, Set and Match", "Warhammer 40,000: Dawn of War, Gold Edition", "Half-Life", "Portal"}},
    };
    for (const Case& c : cases) {
        for (const bool crlf : {false, true}) {
            const QString text = crlf ? QString(c.text).replace(u'\n', QStringLiteral("\r\n")) : c.text;
            const std::string name = std::string(c.name) + (crlf ? ", CR LF" : ", LF");
            const ImportText read = readImportText(text);
            EXPECT_EQ(read.shape, c.shape) << name;
            const bool untitled = c.shape == ImportShape::UntitledTable;
            EXPECT_EQ(titles(untitled ? read.lines : read.rows), c.titles) << name;
            EXPECT_TRUE((untitled ? read.rows : read.lines).isEmpty()) << name;
        }
    }
    const auto exchange = read(QStringLiteral("\r\n\r\nTitle,Platform\r\nHalf-Life,PC\r\n"));
    ASSERT_EQ(exchange.size(), 1);
    EXPECT_EQ(exchange[0].platform, QStringLiteral("PC"));
}

// Tables as Python's csv module writes them, which quotes a cell only when it holds the
// delimiter, a quote or a line break: a header cell may hold another delimiter unquoted.
// The delimiter is the one that gives the header a column of titles and reads the rows
// like it.
TEST(CSVReader, TablesAsPythonsCsvModuleWritesThem)
{
    struct Row
    {
        QString title;
        QString platform;
        QString list;
        bool operator==(const Row&) const = default;
    };
    struct Case
    {
        const char* name;
        const char* text;
        QList<Row> rows;
    };
    const QString custom = QStringLiteral("Custom");
    const QString wishlist = QStringLiteral("Wishlist");
    const Case cases[] = {
        {"comma table, semicolon in a header cell",
         "App ID,Name,Tags; Genres\r\n620,Portal 2,Puzzle; Co-op\r\n400,Portal,Puzzle\r\n",
         {{"Portal 2", custom, wishlist}, {"Portal", custom, wishlist}}},
        {"comma table, semicolon in every row",
         "App ID,Name,Tags; Genres\r\n620,Portal 2,Puzzle; Co-op\r\n400,Portal,Puzzle; Classic\r\n",
         {{"Portal 2", custom, wishlist}, {"Portal", custom, wishlist}}},
        {"comma table, tab in a header cell", "App ID,Name,Tags\tGenres\r\n620,Portal 2,Puzzle\tCo-op\r\n400,Portal,Puzzle\r\n",
         {{"Portal 2", custom, wishlist}, {"Portal", custom, wishlist}}},
        // Both delimiters give the header a column of titles; only one reads the rows.
        {"comma table, a header cell that a semicolon would make a title", "Name,Notes;Title\r\nPortal,Puzzle\r\nCeleste,Climb\r\n",
         {{"Portal", custom, wishlist}, {"Celeste", custom, wishlist}}},
        {"comma table with a quoted quote", "Name,Tagline; notes\r\n\"Portal \"\"Still Alive\"\"\",a; b\r\n",
         {{"Portal \"Still Alive\"", custom, wishlist}}},
        {"exchange table, semicolon in a header cell",
         "Title,Platform,Genres; Tags,Current Column\r\nPortal 2,PC,Puzzle; Co-op,Backlog\r\nCeleste,Switch,Platformer,Playing\r\n",
         {{"Portal 2", "PC", "Backlog"}, {"Celeste", "Switch", "Playing"}}},
        {"semicolon table, commas in cells", "Name;Notes, misc\r\nHalf-Life, Episode One;FPS, classic\r\nPortal;Puzzle\r\n",
         {{"Half-Life, Episode One", custom, wishlist}, {"Portal", custom, wishlist}}},
        {"tab table, semicolons and commas in cells",
         "Title\tPlatform\tTags; Genres, more\r\nHalf-Life, Episode One\tPC\tFPS; Classic\r\n",
         {{"Half-Life, Episode One", "PC", wishlist}}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        QList<Row> rows;
        for (const CSVGameItem& item : read(text))
            rows << Row{item.title, item.platform, item.list};
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_FALSE(lacksTitleColumn(text)) << c.name;
    }
}

// A tab beside a comma or a semicolon, as people line columns up by hand, is white space
// around that delimiter's cell, in every row, and so is one at a row's start or end, while
// one inside quotes is the cell's text. A tab that parts cells anywhere in the first rows
// keeps the table a tab table, whatever its cells hold and however its rows end. Each text
// is written with "|" for its line ends, a quoted cell's included, and read with LF, CR LF
// and line separators.
TEST(CSVReader, ATabBesideADelimiterPadsItsCell)
{
    struct Row
    {
        QString title;
        QString platform;
        bool operator==(const Row&) const = default;
    };
    struct Case
    {
        const char* name;
        const char* text;
        QList<Row> rows;
    };
    const QString custom = QStringLiteral("Custom");
    const Case cases[] = {
        {"a tab before each comma", "Title\t,Platform|Celeste\t,Switch|Hades\t,PC", {{"Celeste", "Switch"}, {"Hades", "PC"}}},
        {"tabs as many as each cell needs", "Title\t\t,Platform|Celeste\t,Switch|Hades\t\t,PC",
         {{"Celeste", "Switch"}, {"Hades", "PC"}}},
        {"a space before and a tab after each comma", "Title ,\tPlatform|Celeste ,\tSwitch|Hades ,\tPC",
         {{"Celeste", "Switch"}, {"Hades", "PC"}}},
        {"a tab on both sides", "Title\t,\tPlatform|Celeste\t,\tSwitch", {{"Celeste", "Switch"}}},
        {"a tab before each semicolon", "Title\t;Platform|Celeste\t;Switch|Hades\t;PC", {{"Celeste", "Switch"}, {"Hades", "PC"}}},
        {"quoted cells", "\"Title\"\t,\"Platform\"|\"Celeste\"\t,\"Switch, Lite\"", {{"Celeste", "Switch, Lite"}}},
        {"a row of a title alone", "Title\t,Platform|Celeste\t,Switch|Portal", {{"Celeste", "Switch"}, {"Portal", ""}}},
        {"a tab at each row's end", "Title\t,Platform\t|Halo\t,Xbox\t|Celeste\t,Switch\t",
         {{"Halo", "Xbox"}, {"Celeste", "Switch"}}},
        {"a tab at each row's start and end", "\tTitle\t,Platform\t|\tHalo\t,Xbox\t|\tCeleste\t,Switch\t",
         {{"Halo", "Xbox"}, {"Celeste", "Switch"}}},
        {"a tab at each row's end, beside semicolons", "Title\t;Platform\t|Halo\t;Xbox\t", {{"Halo", "Xbox"}}},
        {"a tab inside a quoted title", "Title\t,Platform|\"Celeste\tDX\"\t,Switch|Hades\t,PC",
         {{"Celeste\tDX", "Switch"}, {"Hades", "PC"}}},
        // Where commas part cells, a quote after one opens a cell, which may span lines.
        {"a tab inside a quoted cell after a comma", "Title\t,Platform\t|Halo\t,\"Xbox\tOne\"\t|Celeste\t,Switch\t",
         {{"Halo", "Xbox\tOne"}, {"Celeste", "Switch"}}},
        {"a tab inside a quoted cell of two lines", "Title\t,Platform|Halo\t,\"Xbox|One\tX\"|Celeste\t,Switch",
         {{"Halo", "Xbox|One\tX"}, {"Celeste", "Switch"}}},
        {"a tab table whose notes hold commas", "Title\tPlatform\tNotes|Halo\tXbox\tfun, short|Portal\tPC\t, and more",
         {{"Halo", "Xbox"}, {"Portal", "PC"}}},
        {"another program's tab table whose notes hold commas", "Name\tNotes|Halo\tfun, short|Portal\tok",
         {{"Halo", custom}, {"Portal", custom}}},
        {"a tab table whose header alone is lined up", "Name\t,Platform|Celeste\tSwitch|Hades\tPC",
         {{"Celeste", custom}, {"Hades", custom}}},
        {"a tab table with an empty last cell and a tab in quotes",
         "Title\tPlatform\t|Halo\tXbox\t|\"Celeste\tDX\"\tSwitch\t",
         {{"Halo", "Xbox"}, {"Celeste\tDX", "Switch"}}},
        {"a tab table whose header alone is lined up, a tab at each row's end",
         "Name\t,Platform\t|Celeste\tSwitch\t|Hades\tPC\t",
         {{"Celeste", custom}, {"Hades", custom}}},
    };
    const std::pair<const char*, QString> lineEnds[] = {
        {"LF", QStringLiteral("\n")}, {"CR LF", QStringLiteral("\r\n")}, {"line separator", QStringLiteral("\u2028")}};
    for (const Case& c : cases) {
        for (const auto& [endName, end] : lineEnds) {
            const std::string name = std::string(c.name) + ", " + endName;
            QList<Row> rows, expected;
            for (const CSVGameItem& item : read(QString::fromUtf8(c.text).replace(u'|', end)))
                rows << Row{item.title, item.platform};
            for (const Row& row : c.rows)
                expected << Row{row.title, QString(row.platform).replace(u'|', end)};
            EXPECT_EQ(rows, expected) << name;
        }
    }
}

TEST(CSVReader, TicksAndTheListRule)
{
    const QString text = QStringLiteral(
        "Title;Platform;Backlog;Nope;Current Column\n"
        "A;PC;x;;\n"         // lower-case tick
        "B;PC;;;\n"          // nothing ticked
        "C;PC;YES;TRUE;\n"   // the leftmost tick wins
        "D;PC;y;1;\n"        // "y" is no tick
        "E;PC; x ;;\n"       // a tick typed with spaces around it is one
        "F;PC;x;;Playing\n"  // a current column wins over ticks
        "G;PC;true\n");      // short row: the missing column gives no list
    EXPECT_EQ(lists(read(text)), (QStringList{"Backlog", "Wishlist", "Backlog", "Nope", "Backlog", "Playing", "Backlog"}));
    // The header text names the list as written, its case kept and the white space around
    // it, which is no part of the cell, left out.
    EXPECT_EQ(lists(read(QStringLiteral("Title,Platform, COMPLETED \nA,PC,1\n"))), QStringList{"COMPLETED"});
}

TEST(CSVReader, IntegerCells)
{
    struct Case
    {
        const char* cell;
        std::optional<qint64> value;
    };
    const Case cases[] = {
        {"85", 85},
        {"+85", 85},
        {"-3", -3},
        {"0", 0},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"9223372036854775808", std::nullopt},
        {"85.0", std::nullopt},
        {" 85", std::nullopt},
        {"85 ", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-3", std::nullopt},
        {"1e2", std::nullopt},
        {"0x10", std::nullopt},
        {"\xd9\xa3", std::nullopt}, // an Arabic-Indic digit
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseCSVInt(0, {QString::fromUtf8(c.cell)}), c.value) << c.cell;
    EXPECT_EQ(parseCSVInt(1, {QStringLiteral("1")}), std::nullopt);
    EXPECT_EQ(parseCSVInt(-1, {QStringLiteral("1")}), std::nullopt);
}

TEST(CSVReader, TheLowestIntegerIsNoRAWGID)
{
    const auto items = read(QStringLiteral("Title,Platform,RAWG ID,Metascore\n"
                                           "A,PC,-9223372036854775808,-9223372036854775808\n"
                                           "B,PC,-42,\n"));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].rawgID, std::nullopt);
    EXPECT_EQ(items[0].metascore, std::numeric_limits<qint64>::min());
    EXPECT_EQ(items[1].rawgID, -42);
    EXPECT_EQ(items[1].metascore, std::nullopt);
}

TEST(CSVReader, FloatingPointCells)
{
    struct Case
    {
        const char* cell;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"12", 12.0},
        {"12.5", 12.5},
        {"+12.5", 12.5},
        {"-0.25", -0.25},
        {"1e3", 1000.0},
        {"1e+16", 1e16},
        {"1e-05", 1e-05},
        {"12.5 ", std::nullopt},
        {" 12.5", std::nullopt},
        {"12,5", std::nullopt},
        {"", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"-infinity", std::nullopt},
        {"1e999", std::nullopt},
        {"+-1", std::nullopt},
        {"1e", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseCSVDouble(0, {QString::fromUtf8(c.cell)}), c.value) << c.cell;
}

TEST(CSVReader, DatesAreSecondsSince1970AndOnlyThoseADateHolds)
{
    const auto items = read(QStringLiteral("Title,Platform,Release Date,Date Added\n"
                                           "A,PC,-1.5,1700000000.123\n"
                                           "B,PC,1e300,9.3e15\n"
                                           "C,PC,nan,12,5\n"
                                           "D,PC,1643328000.0,2022-01-28\n"));
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0].releaseDate, utc(1969, 12, 31, 23, 59, 58, 500));
    EXPECT_EQ(items[0].dateAdded->toMSecsSinceEpoch(), 1700000000123);
    EXPECT_EQ(items[1].releaseDate, std::nullopt);
    EXPECT_EQ(items[1].dateAdded, std::nullopt);
    EXPECT_EQ(items[2].releaseDate, std::nullopt);
    EXPECT_EQ(items[2].dateAdded, utc(1970, 1, 1, 0, 0, 12)) << "a decimal comma splits the cell";
    EXPECT_EQ(items[3].releaseDate, utc(2022, 1, 28));
    EXPECT_EQ(items[3].dateAdded, std::nullopt) << "a spreadsheet's date is no date";
}

TEST(CSVReader, TextAndListCells)
{
    const auto items = read(QStringLiteral("Title,Platform,Genres,Developer,Custom Covers,Personal Notes\n"
                                           "A,,,,,\n"
                                           "B,PC,RPG,Moon,a||b|,n\n"));
    ASSERT_EQ(items.size(), 2);
    // Platform, genres and notes are kept even when empty; other texts and lists are absent.
    EXPECT_EQ(items[0].platform, QString());
    EXPECT_EQ(items[0].genres, QString());
    EXPECT_EQ(items[0].personalNotes, QString());
    EXPECT_EQ(items[0].developer, std::nullopt);
    EXPECT_EQ(items[0].customCovers, std::nullopt);
    EXPECT_EQ(items[1].genres, QStringLiteral("RPG"));
    EXPECT_EQ(items[1].developer, QStringLiteral("Moon"));
    EXPECT_EQ(items[1].customCovers, (QStringList{"a", "", "b", ""}));
}

TEST(CSVReader, ShortRows)
{
    const auto items = read(QStringLiteral("Platform,Genres,Title,Metascore\n"
                                           "PC,RPG\n"   // no title cell: skipped
                                           "PC,RPG,A\n" // no score cell: absent
                                           "PC,RPG,,90\n"));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].title, QStringLiteral("A"));
    EXPECT_EQ(items[0].metascore, std::nullopt);
    // A header without a platform column gives the empty platform.
    EXPECT_EQ(read(QStringLiteral("Title,Platforms\nA,PC\n")).value(0).platform, QString());
}

// A row without a title is no game, but in our own table, as the export writes it, a row
// that carries anything else is a game whose title the user cleared.
TEST(CSVReader, ARowWithoutATitleIsAGameOnlyInOurOwnTable)
{
    // One row of our own table: the cells given, every other one empty, all quoted.
    const auto ownRow = [](std::initializer_list<std::pair<CSVColumn, QString>> given) {
        QStringList cells(CSVColumnCount);
        for (const auto& [column, text] : given)
            cells[int(column)] = text;
        return u'"' + cells.join(QStringLiteral("\",\"")) + QStringLiteral("\"\n");
    };
    const QString notes = ownRow({{CSVColumn::PersonalNotes, QStringLiteral("Mine")}, {CSVColumn::MyRating, "80"},
                                  {CSVColumn::CurrentColumn, QStringLiteral("Playing")}});
    const QString empty = ownRow({});
    const auto items = read(csvHeaderLine() + notes + empty + QStringLiteral("\n") + ownRow({{CSVColumn::Title, "B"}}));
    ASSERT_EQ(titles(items), (QStringList{"", "B"})) << "a row of empty cells and a blank line are no game";
    EXPECT_EQ(items[0].personalNotes, QStringLiteral("Mine"));
    EXPECT_EQ(items[0].myRating, 80);
    EXPECT_EQ(items[0].list, QStringLiteral("Playing"));

    // Any other header: one close to ours, or ours in other letters or with a column more.
    QString otherCase = csvHeaderLine();
    otherCase.replace(QStringLiteral("\"Title\""), QStringLiteral("\"title\""));
    for (const QString& header : {QStringLiteral("Title,Platform,Personal Notes,Current Column\n"), otherCase,
                                  csvHeaderLine().trimmed() + QStringLiteral(",\"Extra\"\n")})
        EXPECT_TRUE(read(header + notes).isEmpty()) << header.toStdString();
}

TEST(CSVReader, TabRowsKeepTheirLeadingEmptyCells)
{
    const auto items = read(QStringLiteral("Platform\tGenres\tTitle\n\t\tZelda\t\n  \tRPG\tMetroid  \n"));
    ASSERT_EQ(titles(items), (QStringList{"Zelda", "Metroid"}));
    EXPECT_EQ(items[0].platform, QString());
    EXPECT_EQ(items[1].genres, QStringLiteral("RPG"));
}

TEST(CSVReader, QuotesFollowRFC4180)
{
    EXPECT_EQ(splitCSVLine(u"\"a, b\",c", u','), (QStringList{"a, b", "c"}));
    EXPECT_EQ(splitCSVLine(u"\"He said \"\"hi\"\"\",\"\"", u','), (QStringList{"He said \"hi\"", ""}));
    EXPECT_EQ(splitCSVLine(u"\"\"\"Quoted\"\"\"", u','), QStringList{"\"Quoted\""});
    // White space outside the quotes is no part of a cell, what stands inside them is; a
    // quote inside an unquoted cell is a character.
    EXPECT_EQ(splitCSVLine(u"a, \"b, c\" ", u','), (QStringList{"a", "b, c"}));
    EXPECT_EQ(splitCSVLine(u" a b ,\t d\u00a0,", u','), (QStringList{"a b", "d", ""}));
    EXPECT_EQ(splitCSVLine(u" \" c \" ,\"d\" e ", u','), (QStringList{" c ", "d e"}));
    EXPECT_EQ(splitCSVLine(u"5\" floppy,x", u','), (QStringList{"5\" floppy", "x"}));
    // An unbalanced quote runs to the end of the line.
    EXPECT_EQ(splitCSVLine(u"\"open, never closed", u','), QStringList{"open, never closed"});
    EXPECT_EQ(splitCSVLine(u"a,,", u','), (QStringList{"a", "", ""}));
}

// A quoted cell keeps its line breaks exactly; tables without one, written before cells
// kept them or by other programs, read line by line as they always did.
TEST(CSVReader, QuotedCellsSpanLines)
{
    struct Case
    {
        const char* name;
        const char* text;
        QStringList titles;
        QStringList notes; // of the exchange tables
    };
    const Case cases[] = {
        {"line feeds, CR LF, lone CRs and separators",
         "Title,Platform,Personal Notes\n"
         "\"A\r\nB\",PC,\"one\ntwo\r\nthree\rfour\u2028\"\n"
         "C,PC,\"\"\"quoted\"\"\n\"\r\n",
         {"A\r\nB", "C"}, {"one\ntwo\r\nthree\rfour\u2028", "\"quoted\"\n"}},
        {"an old export, line breaks written as spaces",
         "\"Title\",\"Platform\",\"Personal Notes\"\n\"A\",\"PC\",\"Line one Line two\"\n",
         {"A"}, {"Line one Line two"}},
        {"another program's review across lines",
         "Name,Review\n\"Celeste\",\"Great.\nWould climb again\"\nHades,\"ok\"\n", {"Celeste", "Hades"}, {}},
        // A stray quote open at the end ends at its line; from there on every line is a row.
        {"a stray quote after a row across lines",
         "Title,Platform,Personal Notes\nA,PC,\"one\ntwo\"\n\"stray,PC\nC,PC,x\n",
         {"A", "stray,PC", "C"}, {"one\ntwo", "", "x"}},
        // A text whose lines end only at other breaks is read by them, outside quotes: a
        // quoted cell keeps its own as written, as it does with line feeds.
        {"lines ended by line separators, a cell holding one",
         "Title,Platform,Personal Notes\u2028\"Halo\",\"PC\",\"a\u2028b\"\u2028Doom,PC,x", {"Halo", "Doom"}, {"a\u2028b", "x"}},
        {"lines ended by next lines, a cell holding a line separator",
         "Title,Platform,Personal Notes\u0085\"Halo\",\"PC\",\"a\u2028b\"\u0085Doom,PC,x", {"Halo", "Doom"}, {"a\u2028b", "x"}},
        {"lines ended by line feeds, a cell holding a line separator",
         "Title,Platform,Personal Notes\n\"Halo\",\"PC\",\"a\u2028b\"\nDoom,PC,x", {"Halo", "Doom"}, {"a\u2028b", "x"}},
        // A quote opens a cell only where the delimiter begins one: the line feeds a quoted
        // cell holds, and so whether the text is one row, are read with the table's.
        {"lines ended by line separators, a quoted cell holding a line feed",
         "Title,Platform,Personal Notes\u2028Halo,Xbox,\"x\ny\"\u2028Portal,PC,z", {"Halo", "Portal"}, {"x\ny", "z"}},
        {"lines ended by line separators, a quoted cell holding a CR LF",
         "Title,Platform,Personal Notes\u2028Halo,Xbox,\"x\r\ny\"\u2028Portal,PC,z", {"Halo", "Portal"}, {"x\r\ny", "z"}},
        {"lines ended by next lines, a semicolon table's quoted cell holding a line feed after a space",
         "Title;Platform;Personal Notes\u0085Halo;Xbox; \"x\ny\"\u0085Portal;PC;z", {"Halo", "Portal"}, {"x\ny", "z"}},
        {"lines ended by paragraph separators, a tab table's quoted cell holding CR LFs",
         "Title\tPlatform\tPersonal Notes\u2029Halo\tXbox\t\"x\r\ny\r\n\"\u2029Portal\tPC\tz", {"Halo", "Portal"},
         {"x\r\ny\r\n", "z"}},
        {"lines ended by line separators, a quoted cell after a tab holding a line feed",
         "Title,Platform,Personal Notes\u2028Halo,Xbox,\t\"x\ny\"\u2028Portal,PC,z", {"Halo", "Portal"}, {"x\ny", "z"}},
        // A title list reads line by line, quotes and all.
        {"title list", "\"Hello\nWorld\"\n", {"\"Hello", "World\""}, {}},
    };
    for (const Case& c : cases) {
        const auto items = read(QString::fromUtf8(c.text));
        EXPECT_EQ(titles(items), c.titles) << c.name;
        if (c.notes.isEmpty())
            continue;
        QStringList notes;
        for (const CSVGameItem& item : items)
            notes << item.personalNotes.value_or(QString());
        EXPECT_EQ(notes, c.notes) << c.name;
    }
}

// Whatever ends a text's lines (line feeds, CR LF, line or paragraph separators, next
// lines), a quoted cell keeps the line feeds and CR LFs it holds, in a row's first cell as
// in any other, with each delimiter and a space or a tab before its quote. Each text is
// written with "|" for its line ends and read with each of them.
TEST(CSVReader, AQuotedCellKeepsItsLineBreaksWhateverEndsTheLines)
{
    struct Case
    {
        const char* name;
        const char* text;
        QStringList titles;
        QStringList platforms;
    };
    const QString custom = QStringLiteral("Custom");
    const Case cases[] = {
        {"a line feed in a row's first cell", "Name,Year|\"Ha\nlo\",2001|Portal,2007", {"Ha\nlo", "Portal"}, {custom, custom}},
        {"every cell quoted, a line feed in the last row's first", "\"Name\",\"Year\"|\"Halo\",\"2001\"|\"Port\nal\",\"2007\"",
         {"Halo", "Port\nal"}, {custom, custom}},
        {"every cell quoted, a CR LF in a first cell", "\"Name\",\"Year\"|\"Halo\",\"2001\"|\"Port\r\nal\",\"2007\"",
         {"Halo", "Port\r\nal"}, {custom, custom}},
        {"semicolons", "Name;Year|\"Ha\nlo\";2001|Portal;2007", {"Ha\nlo", "Portal"}, {custom, custom}},
        {"tabs", "Name\tYear|\"Ha\nlo\"\t2001|Portal\t2007", {"Ha\nlo", "Portal"}, {custom, custom}},
        {"a space before the quote", "Name,Year| \"Ha\nlo\",2001|Portal,2007", {"Ha\nlo", "Portal"}, {custom, custom}},
        {"a tab before the quote", "Name,Year|\t\"Ha\nlo\",2001|Portal,2007", {"Ha\nlo", "Portal"}, {custom, custom}},
        {"our own table, line feeds in the first and the last cell",
         "Title,Platform,Personal Notes|\"Ha\nlo\",Xbox,\"a\nb\"|Portal,PC,x", {"Ha\nlo", "Portal"}, {"Xbox", "PC"}},
        {"one column", "Title|\"Ha\nlo\"|Portal", {"Ha\nlo", "Portal"}, {custom, custom}},
        {"the last row alone", "Name,Year|\"Ha\r\nlo\",2001", {"Ha\r\nlo"}, {custom}},
    };
    const std::pair<const char*, QString> lineEnds[] = {
        {"LF", QStringLiteral("\n")},        {"CR LF", QStringLiteral("\r\n")},   {"line separator", QStringLiteral("\u2028")},
        {"paragraph separator", QStringLiteral("\u2029")}, {"next line", QStringLiteral("\u0085")},
    };
    for (const Case& c : cases) {
        for (const auto& [endName, end] : lineEnds) {
            for (const bool endsWithOne : {false, true}) {
                const QString text = QString::fromUtf8(c.text).replace(u'|', end) + (endsWithOne ? end : QString());
                const std::string name = std::string(c.name) + ", " + endName + (endsWithOne ? ", one at the end" : "");
                const auto items = read(text);
                EXPECT_EQ(titles(items), c.titles) << name;
                QStringList platforms;
                for (const CSVGameItem& item : items)
                    platforms << item.platform;
                EXPECT_EQ(platforms, c.platforms) << name;
            }
        }
    }
}

TEST(CSVReader, QuotedHeaderCellsAreSplitLikeRows)
{
    const auto items = read(QStringLiteral("\"Title\",\"Platform\",\"Notes, misc\",\"Genres\"\n"
                                           "\"A\",\"PC\",\"x, y\",\"RPG\"\n"));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].genres, QStringLiteral("RPG"));
}

TEST(CSVReader, BrokenTablesReadWithoutCrashing)
{
    const QString header = QStringLiteral("Title,Platform,Metascore\n");
    EXPECT_TRUE(read(header).isEmpty()) << "a header alone";
    EXPECT_EQ(titles(read(header + QStringLiteral("\"unbalanced,PC,90\nB,PC,80\n"))),
              (QStringList{"unbalanced,PC,90", "B"}));
    EXPECT_EQ(titles(read(header + QString::fromUtf8("N\0L,PC\n", 7))), QStringList{QString::fromUtf8("N\0L", 3)});
    const auto ragged = read(header + QStringLiteral("A\nB,PC,1,2,3,4\n,,,\n\"\",PC\nC,PC,90"));
    EXPECT_EQ(titles(ragged), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(ragged[2].metascore, 90);

    const QString huge = QString(1024 * 1024, u'"') + QStringLiteral(",x");
    EXPECT_NO_THROW(read(header + huge));
    const QString longTitle(1024 * 1024, u'z');
    EXPECT_EQ(read(header + longTitle + QStringLiteral(",PC")).value(0).title.size(), longTitle.size());
}

// Quitting stops a reading at once: a stopped reading gives no row, whatever it read.
TEST(CSVReader, AStoppedReadingGivesNoRow)
{
    std::stop_source quit;
    quit.request_stop();
    const QString wideHeader = QStringLiteral("Title,Platform") + QStringLiteral(",Backlog").repeated(100000);
    for (const QString& text : {QStringLiteral("Title,Platform\nHalo,PC\n"), QStringLiteral("Halo\nPortal\n"),
                                wideHeader + QStringLiteral("\nHalo,PC,x\n"), QStringLiteral("Name,Year\u2028Halo,2001\u2028")})
        EXPECT_TRUE(readImportText(text, quit.get_token()).rows.isEmpty());
    EXPECT_TRUE(splitImportLines(u"Halo\nPortal\n", quit.get_token()).isEmpty());
    EXPECT_EQ(lists(read(wideHeader + QStringLiteral("\nHalo,PC\nPortal,PC,,x\n"))), (QStringList{"Wishlist", "Backlog"}));
}

// A quit must not wait for one row of millions of cells: the split itself looks at the
// stop every stretch of cells, quoted or not, and gives up long before the row's end.
TEST(CSVReader, AStopEndsTheSplitOfAHugeRow)
{
    std::stop_source quit;
    quit.request_stop();
    constexpr qsizetype cells = 1 << 20;
    for (const QString& row : {QString(cells - 1, u','), QStringLiteral("\"a\r\nb\",").repeated(cells - 1) + QStringLiteral("x")}) {
        EXPECT_EQ(splitCSVLine(row, u',').size(), cells);
        EXPECT_LT(splitCSVLine(row, u',', quit.get_token()).size(), cells / 16);
    }
}

} // namespace
