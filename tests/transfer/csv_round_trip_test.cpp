// A library touching every field is written and read back: each field comes back as
// the writer's treatments predict (line breaks kept exactly, "|" splits list entries,
// empty texts and lists read as absent, non-finite numbers as absent).
#include "transfer/csv_reader.h"
#include "transfer/csv_writer.h"

#include "transfer_test_support.h"

#include <limits>

namespace {

// Every line-break character the writer must keep inside a quoted cell, ending in a CR LF pair so
// that a cell whose last characters are a break is also tested.
const QString kBreaks = QStringLiteral("a\nb\rc\vd\fe\u0085f\u2028g\u2029h\r\n");

// Each test gets a fresh library in its own temporary folder, so rows from one test never reach
// another.
class CSVRoundTripTest : public ::testing::Test
{
protected:
    // Writes every column of the library and reads the text back, returning only the parsed rows;
    // anything else readImportText reports is dropped here.
    QList<CSVGameItem> roundTrip()
    {
        // Through UTF-8 bytes, as a package carries the table.
        const QByteArray bytes = generateCSV(context->columns()).toUtf8();
        // Decoding the bytes again means an emoji or other non-ASCII character must survive UTF-8
        // both ways to compare equal.
        return readImportText(QString::fromUtf8(bytes)).rows;
    }

    TempDir dir;
    // Declared after dir, so dir exists before openLibrary uses it, and the context is destroyed
    // before the folder is.
    std::unique_ptr<ModelContext> context = openLibrary(dir);
};

TEST_F(CSVRoundTripTest, EveryFieldComesBackAsTheTreatmentsPredict)
{
    // The quote, comma, semicolon and emoji in the column name test quoting, and the name must
    // come back unchanged as the row's list.
    BoardColumn* column = addColumn(*context, QStringLiteral("Now \"Playing\", ok; 🎮"), 0, ColumnCategory::Playing);
    // The tab and the trailing space show that cells are not trimmed; kBreaks then puts every line
    // break inside the title.
    Game* full = addGame(*context, column, QStringLiteral("Say \"Hi\", 🎮; tab\there ") + kBreaks, 0);
    full->setPlatforms(QStringLiteral("PC, Mac\nLinux"));
    // An empty text reads back as absent, which is why expected.genres is a null string.
    full->setGenres(QString());
    full->setMetascore(std::nullopt);
    full->setMyRating(100);
    full->setPersonalNotes(kBreaks);
    // A negative ID is kept as a number and is not dropped as invalid.
    full->setRawgID(-42);
    full->setCoverURL(QStringLiteral("file:///media/a b.png#custom"));
    full->setVerticalCoverURL(QStringLiteral("https://v.example/1.jpg?x=\"q\""));
    full->setTimeToBeat(12.5);
    // A time before the epoch with milliseconds checks that negative seconds with a fraction read
    // back to the same instant.
    full->setReleaseDate(utc(1969, 7, 20, 20, 17, 40, 123));
    full->setDateAdded(utc(2024, 2, 29, 23, 59, 59, 999));
    full->setAboutGame(QStringLiteral("Line\r\nTwo"));
    // Zero is a real price, so it comes back as 0.0 and not as absent.
    full->setPurchasePrice(0.0);
    // A "|" splits entries only in list fields, so a scalar text such as the developer keeps it.
    full->setDeveloper(QStringLiteral("Dev|Co"));
    full->setPublisher(QStringLiteral("Ünïcødé"));
    full->setAgeRating(QStringLiteral("M"));
    full->setGameModes(QStringLiteral("Single\u2029Multi"));
    full->setFranchise(QStringLiteral("F"));
    // The second entry holds a "|", so on reading it splits in two: two entries written give the
    // three in expected.customCovers.
    full->setCustomCovers({QStringLiteral("file:///m/x.png#custom"), QStringLiteral("file:///m/y|z.png")});
    full->setCustomVerticalCovers({kBreaks});
    // An empty list reads back as absent; expected leaves customMemories at its default.
    full->setCustomMemories({});

    Game* sparse = addGame(*context, column, QStringLiteral("B"), 1);
    // Unlike metascore's maximum below, this minimum is expected back as absent, since
    // expectedSparse sets no rawgID.
    sparse->setRawgID(std::numeric_limits<qint64>::min());
    sparse->setMetascore(std::numeric_limits<qint64>::max());
    sparse->setMyRating(-5);
    // NaN and negative infinity are written as empty cells, so both read back as absent.
    sparse->setTimeToBeat(std::numeric_limits<double>::quiet_NaN());
    sparse->setPurchasePrice(-std::numeric_limits<double>::infinity());
    sparse->setDateAdded(utc(1900, 1, 1, 0, 0, 0, 1));
    // A list holding only an empty string reads back as absent, the same as an empty list.
    sparse->setCustomMemories({QString()});

    // Games without a column are not written, which is why only two rows come back.
    addGame(*context, nullptr, QStringLiteral("No column"));

    const auto items = roundTrip();
    // ASSERT rather than EXPECT, so that items[1] below is never read out of range.
    ASSERT_EQ(items.size(), 2);

    CSVGameItem expected;
    expected.title = QStringLiteral("Say \"Hi\", 🎮; tab\there ") + kBreaks;
    expected.platform = QStringLiteral("PC, Mac\nLinux");
    expected.genres = QString();
    expected.list = QStringLiteral("Now \"Playing\", ok; 🎮");
    expected.listCategory = QStringLiteral("Playing");
    expected.myRating = 100;
    expected.personalNotes = kBreaks;
    expected.rawgID = -42;
    expected.coverURL = QStringLiteral("file:///media/a b.png#custom");
    expected.verticalCoverURL = QStringLiteral("https://v.example/1.jpg?x=\"q\"");
    expected.timeToBeat = 12.5;
    expected.releaseDate = utc(1969, 7, 20, 20, 17, 40, 123);
    expected.dateAdded = utc(2024, 2, 29, 23, 59, 59, 999);
    expected.aboutGame = QStringLiteral("Line\r\nTwo");
    expected.purchasePrice = 0.0;
    expected.developer = QStringLiteral("Dev|Co");
    expected.publisher = QStringLiteral("Ünïcødé");
    expected.ageRating = QStringLiteral("M");
    expected.gameModes = QStringLiteral("Single\u2029Multi");
    expected.franchise = QStringLiteral("F");
    expected.customCovers = QStringList{"file:///m/x.png#custom", "file:///m/y", "z.png"};
    expected.customVerticalCovers = QStringList{kBreaks};
    EXPECT_EQ(items[0], expected);

    CSVGameItem expectedSparse;
    expectedSparse.title = QStringLiteral("B");
    expectedSparse.platform = QString();
    expectedSparse.genres = QString();
    // Both games sit in the same column, so the sparse row carries the same list name and
    // category.
    expectedSparse.list = expected.list;
    expectedSparse.listCategory = QStringLiteral("Playing");
    expectedSparse.metascore = std::numeric_limits<qint64>::max();
    expectedSparse.myRating = -5;
    expectedSparse.personalNotes = QString();
    expectedSparse.dateAdded = utc(1900, 1, 1, 0, 0, 0, 1);
    EXPECT_EQ(items[1], expectedSparse);
}

TEST_F(CSVRoundTripTest, EachCategoryComesBackWithItsColumn)
{
    // Each pair maps a column's raw category to the category name expected back; exact names map
    // to themselves, and anything else maps to "Uncategorized".
    const QList<std::pair<std::optional<QString>, QString>> categories = {
        {QStringLiteral("Uncategorized"), QStringLiteral("Uncategorized")},
        {QStringLiteral("Playing"), QStringLiteral("Playing")},
        {QStringLiteral("Backlog / Unplayed"), QStringLiteral("Backlog / Unplayed")},
        {QStringLiteral("Finished"), QStringLiteral("Finished")},
        {QStringLiteral("Abandoned"), QStringLiteral("Abandoned")},
        {QStringLiteral("Wishlist"), QStringLiteral("Wishlist")},
        {QStringLiteral("finished"), QStringLiteral("Uncategorized")}, // no category: case matters
        {std::nullopt, QStringLiteral("Uncategorized")},
    };
    for (int i = 0; i < categories.size(); ++i) {
        // Column i is given position i, so rows come back in the order of this table.
        BoardColumn* column = addColumn(*context, QStringLiteral("Column %1").arg(i), i);
        column->setCategoryRaw(categories[i].first);
        addGame(*context, column, QStringLiteral("Game %1").arg(i));
    }
    const auto items = roundTrip();
    ASSERT_EQ(items.size(), categories.size());
    for (int i = 0; i < categories.size(); ++i) {
        EXPECT_EQ(items[i].list, QStringLiteral("Column %1").arg(i));
        EXPECT_EQ(items[i].listCategory, categories[i].second);
    }
}

TEST_F(CSVRoundTripTest, NumbersSurviveExactly)
{
    BoardColumn* column = addColumn(*context, QStringLiteral("C"), 0);
    // These values cover fractions with no exact decimal form, the 1e16 boundary of positional
    // form, the smallest subnormal and the largest finite double; exact equality means that every
    // bit must survive.
    const double values[] = {0.1, 1.0 / 3.0, 12.0, 1e16, 1e-5, 123456789.125, 5e-324, 1.7976931348623157e308};
    for (int i = 0; i < int(std::size(values)); ++i) {
        Game* game = addGame(*context, column, QStringLiteral("G"), i);
        game->setTimeToBeat(values[i]);
        // The negated value goes into the price so that the sign is checked through the same text
        // path.
        game->setPurchasePrice(-values[i]);
    }
    const auto items = roundTrip();
    ASSERT_EQ(items.size(), int(std::size(values)));
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].timeToBeat, values[i]);
        EXPECT_EQ(items[i].purchasePrice, -values[i]);
    }
}

} // namespace
