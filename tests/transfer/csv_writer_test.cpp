/*
 * Tests pin the CSV writer's output byte for byte. They cover the fixed quoted header, cells
 * always in double quotes with inner quotes doubled and line breaks written raw, and absent or
 * non-finite numbers as empty cells. Numbers and dates are in positional form below 1e16, and list
 * fields are joined by "|". Columns are ordered by position and games by order, and games without
 * a column are dropped. A URL-rewrite callback reaches the image fields only. Each fixture test
 * opens a fresh library in its own temporary folder, while CSVNumberForm calls the number helpers
 * directly with no library.
 */
#include "transfer/csv_writer.h"

#include "transfer/csv_numbers.h"

#include "transfer_test_support.h"

#include <limits>

namespace {

// Twenty-four quoted names separated by commas and ending in a single line feed, with no carriage
// return.
const char* const kHeader =
    "\"Title\",\"Platform\",\"Genres\",\"Current Column\",\"Column Category\",\"Metascore\",\"My Rating\","
    "\"Personal Notes\",\"RAWG ID\",\"Cover URL\",\"Vertical Cover URL\",\"Time To Beat\",\"Release Date\","
    "\"Date Added\",\"About Game\",\"Purchase Price\",\"Developer\",\"Publisher\",\"Age Rating\",\"Game Modes\","
    "\"Franchise\",\"Custom Covers\",\"Custom Vertical Covers\",\"Custom Memories\"\n";

class CSVWriterTest : public ::testing::Test
{
protected:
    TempDir dir;
    std::unique_ptr<ModelContext> context = openLibrary(dir);
};

TEST_F(CSVWriterTest, HeaderIsTheFixed341Bytes)
{
    // Compared with the text and with its byte count, so that any change to a column name or its
    // order fails here.
    EXPECT_EQ(csvHeaderLine().toUtf8(), QByteArray(kHeader));
    EXPECT_EQ(csvHeaderLine().toUtf8().size(), 341);
    // A board without columns, and a column without games, give the header alone.
    EXPECT_EQ(generateCSV({}), csvHeaderLine());
    addColumn(*context, QStringLiteral("Empty"), 0);
    // A column that holds no games adds no row and no blank line.
    EXPECT_EQ(generateCSV(context->columns()), csvHeaderLine());
}

TEST_F(CSVWriterTest, RowIsWrittenByteForByte)
{
    BoardColumn* playing = addColumn(*context, QStringLiteral("Playing"), 0, ColumnCategory::Playing);
    Game* game = addGame(*context, playing, QStringLiteral("Half \"Life\" 2"));
    game->setPlatforms(QStringLiteral("PC, Xbox"));
    game->setGenres(QStringLiteral("Shooter"));
    game->setMetascore(96);
    game->setMyRating(80);
    game->setPersonalNotes(QStringLiteral("Line1\nLine2\rEnd"));
    game->setRawgID(-1234);
    game->setCoverURL(QStringLiteral("https://x.example/c.jpg"));
    game->setTimeToBeat(12.0);
    game->setReleaseDate(utc(2004, 11, 16, 0, 0, 0, 250));
    game->setDateAdded(utc(2024, 1, 2, 3, 4, 5, 678));
    game->setPurchasePrice(9.99);
    game->setDeveloper(QStringLiteral("Valve"));
    game->setPublisher(QStringLiteral("Valve"));
    game->setAgeRating(QStringLiteral("Mature"));
    game->setGameModes(QStringLiteral("Single"));
    game->setFranchise(QStringLiteral("Half-Life"));
    game->setCustomCovers({QStringLiteral("file:///m/a.png#custom"), QStringLiteral("file:///m/b.png")});
    game->setCustomMemories({QStringLiteral("x|y")});

    // Inner quotes are doubled, breaks are kept raw inside quotes, and whole numbers get ".0". The
    // release time's 250 ms becomes ".25". Absent texts are "", custom covers are joined by "|",
    // and the memory "x|y" is written exactly as two entries "x" and "y" would be.
    const QByteArray row = "\"Half \"\"Life\"\" 2\",\"PC, Xbox\",\"Shooter\",\"Playing\",\"Playing\",\"96\",\"80\","
                           "\"Line1\nLine2\rEnd\",\"-1234\",\"https://x.example/c.jpg\",\"\",\"12.0\",\"1100563200.25\","
                           "\"1704164645.678\",\"\",\"9.99\",\"Valve\",\"Valve\",\"Mature\",\"Single\",\"Half-Life\","
                           "\"file:///m/a.png#custom|file:///m/b.png\",\"\",\"x|y\"\n";
    EXPECT_EQ(generateCSV(context->columns()).toUtf8(), QByteArray(kHeader) + row);
}

TEST_F(CSVWriterTest, AbsentAndNonFiniteNumbersAreEmptyCells)
{
    BoardColumn* column = addColumn(*context, QStringLiteral("C"), 0);
    Game* game = addGame(*context, column, QStringLiteral("G"));
    game->setTimeToBeat(std::numeric_limits<double>::quiet_NaN());
    game->setPurchasePrice(std::numeric_limits<double>::infinity());
    game->setDateAdded(utc(2024, 1, 2, 3, 4, 5));

    // An unset rating is written as "0", while the absent metascore, NaN and infinity are all "".
    // A time with no milliseconds still gets ".0".
    EXPECT_EQ(generateCSV(context->columns()).toUtf8(),
              QByteArray(kHeader) +
                  "\"G\",\"\",\"\",\"C\",\"Uncategorized\",\"\",\"0\",\"\",\"\",\"\",\"\",\"\",\"\",\"1704164645.0\","
                  "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\n");
}

// Other programs choke on "1.62e+09": up to 1e16 numbers are written in positional form.
TEST(CSVNumberForm, PositionalBelow1e16AndReadBackEqual)
{
    // Each date pairs with its exact text. Times before the epoch are negative, and half a second
    // before it is "-0.5", not rounded to a whole second.
    const std::pair<QDateTime, const char*> dates[] = {
        {utc(2021, 5, 3), "1620000000.0"},
        {utc(2019, 3, 22, 0, 0, 0, 123), "1553212800.123"},
        {utc(1938, 4, 24, 22, 13, 20), "-1000000000.0"},
        {utc(1969, 12, 31, 23, 59, 59, 500), "-0.5"},
    };
    for (const auto& [date, text] : dates) {
        EXPECT_EQ(formatCSVDate(date), QLatin1String(text));
        // Parsing the text and turning the seconds back into a date must give the same instant,
        // milliseconds included.
        EXPECT_EQ(dateFromCSVSeconds(*parseCSVNumber(QString::fromLatin1(text))), date) << text;
    }
    // Positional form holds up to 1e15, with ".0" on whole numbers and "0.00001" with no exponent,
    // while 1e17 and larger use "e+".
    const std::pair<double, const char*> numbers[] = {
        {0, "0.0"},           {100000, "100000.0"}, {12.5, "12.5"},
        {1e-5, "0.00001"},    {9.99, "9.99"},       {1e15, "1000000000000000.0"},
        {1e17, "1e+17"},      {-2.5e20, "-2.5e+20"},
    };
    for (const auto& [number, text] : numbers) {
        EXPECT_EQ(formatCSVDouble(number), QLatin1String(text));
        EXPECT_EQ(parseCSVNumber(QString::fromLatin1(text)), number) << text;
    }
    // The smallest double written out in full is read; a text longer than any number is
    // written is none.
    const QString smallest = formatCSVDouble(std::numeric_limits<double>::denorm_min());
    // Written in full, the smallest subnormal runs past 300 characters, and the parser still has
    // to accept it.
    EXPECT_GT(smallest.size(), 300);
    EXPECT_EQ(parseCSVNumber(smallest), std::numeric_limits<double>::denorm_min());
    // Far longer than anything the writer produces, so the parser returns nothing rather than
    // reading it.
    const QString tooLong = QStringLiteral("1.") + QString(3000, u'0');
    EXPECT_EQ(parseCSVNumber(tooLong), std::nullopt);
    EXPECT_EQ(parseCSVInteger(QString(3000, u'0')), std::nullopt);
}

TEST_F(CSVWriterTest, EveryLineBreakCharacterOfEveryTextCellStaysInsideItsQuotes)
{
    // The same break characters as the round-trip test, without the final CR LF, so each cell
    // holds exactly one line feed.
    const QString breaks = QStringLiteral("a\nb\rc\vd\fe\u0085f\u2028g\u2029h");
    BoardColumn* column = addColumn(*context, breaks, 0);
    Game* game = addGame(*context, column, breaks);
    for (auto set : {&Game::setPlatforms, &Game::setGenres, &Game::setPersonalNotes, &Game::setCoverURL,
                     &Game::setAboutGame, &Game::setDeveloper, &Game::setPublisher, &Game::setAgeRating,
                     &Game::setGameModes, &Game::setFranchise})
        (game->*set)(breaks);
    game->setVerticalCoverURL(breaks);
    game->setCustomCovers({breaks, breaks});
    game->setCustomVerticalCovers({breaks});
    game->setCustomMemories({breaks});

    const QString text = generateCSV(context->columns());
    const QString row = text.mid(csvHeaderLine().size());
    // Fifteen cells hold breaks alone: the title, the column name, the ten texts set in the loop,
    // the vertical cover, the one custom vertical cover and the one memory.
    EXPECT_EQ(row.count(u'"' + breaks + u'"'), 15);
    // The two custom covers share one cell joined by "|", which brings the total number of
    // occurrences to 17.
    EXPECT_EQ(row.count(u'"' + breaks + u'|' + breaks + u'"'), 1);
    EXPECT_EQ(row.count(breaks), 17);
    // Each of the 17 occurrences holds one line feed, plus the one that ends the row, for 18.
    EXPECT_EQ(row.count(u'\n'), 18) << "one per cell and the row's end";
}

TEST_F(CSVWriterTest, ColumnsByPositionGamesByOrderAndGamesWithoutAColumnLeftOut)
{
    // Added before "First" but with a higher position, so a writer that kept insertion order would
    // fail.
    BoardColumn* second = addColumn(*context, QStringLiteral("Second"), 5);
    BoardColumn* first = addColumn(*context, QStringLiteral("First"), 1);
    addGame(*context, second, QStringLiteral("S2"), 2);
    addGame(*context, second, QStringLiteral("S1"), 1);
    addGame(*context, first, QStringLiteral("F1"), 0);
    addGame(*context, nullptr, QStringLiteral("Loose"));

    const QStringList lines = generateCSV(context->columns()).split(u'\n');
    QStringList titles;
    for (qsizetype i = 1; i < lines.size() - 1; ++i)
        titles << lines[i].section(u'"', 1, 1);
    EXPECT_EQ(titles, (QStringList{"F1", "S1", "S2"}));
    EXPECT_TRUE(lines.last().isEmpty()) << "the last line ends in a line feed";
}

TEST_F(CSVWriterTest, URLRewriteReachesEveryImageField)
{
    BoardColumn* column = addColumn(*context, QStringLiteral("C"), 0);
    Game* game = addGame(*context, column, QStringLiteral("G"));
    game->setCoverURL(QStringLiteral("u1"));
    game->setVerticalCoverURL(QStringLiteral("u2"));
    game->setCustomCovers({QStringLiteral("u3"), QStringLiteral("u4")});
    game->setCustomVerticalCovers({QStringLiteral("u5")});
    game->setCustomMemories({QStringLiteral("u6")});
    game->setAboutGame(QStringLiteral("u7"));

    // The callback upper-cases whatever it is given, so an upper-cased cell shows that it was
    // rewritten.
    const QString text = generateCSV(context->columns(), [](const QString& url) { return url.toUpper(); });
    EXPECT_TRUE(text.contains(QStringLiteral("\"U1\",\"U2\"")));
    // Each custom cover is rewritten before the join, giving "U3|U4".
    EXPECT_TRUE(text.contains(QStringLiteral("\"U3|U4\",\"U5\",\"U6\"")));
    // About Game holds a URL-like text but is not an image field, so it keeps its lower case.
    EXPECT_TRUE(text.contains(QStringLiteral("\"u7\"")));
}

} // namespace
