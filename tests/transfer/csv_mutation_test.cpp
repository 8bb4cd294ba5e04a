// Thousands of damaged tables, made by seeded random edits of a real export, must read
// without a crash and give only rows that the import can use.
#include "transfer/csv_reader.h"
#include "transfer/csv_writer.h"

#include "support/sample_library.h"
#include "transfer_test_support.h"

#include <random>

namespace {

// Characters that matter to the reader, and a few that test the decoding around it.
const QString kAlphabet = QStringLiteral("\"\",;\t\n\r \u2028|xX1+-.e0\u00e9\U0001F3AE") + QChar(0) + QChar(0xD800);

QString mutate(QString text, std::mt19937& rng)
{
    auto below = [&rng](qsizetype n) { return std::uniform_int_distribution<qsizetype>(0, std::max<qsizetype>(n - 1, 0))(rng); };
    const int edits = 1 + int(below(8));
    for (int e = 0; e < edits; ++e) {
        const qsizetype at = below(text.size() + 1);
        switch (below(5)) {
        case 0: // insert a character
            text.insert(at, kAlphabet[below(kAlphabet.size())]);
            break;
        case 1: // delete a stretch
            text.remove(at, below(40));
            break;
        case 2: // repeat a stretch
            text.insert(at, text.mid(below(text.size() + 1), below(200)));
            break;
        case 3: // overwrite a character
            if (at < text.size())
                text[at] = kAlphabet[below(kAlphabet.size())];
            break;
        default: // cut the text short
            text.truncate(at);
            break;
        }
    }
    return text;
}

TEST(CSVMutation, DamagedTablesReadWithoutACrashAndGiveUsableRows)
{
    TempDir dir;
    auto context = openSampleLibrary(dir.filePath(QStringLiteral("default.store")), 12);
    ASSERT_TRUE(context);
    const QString sample = generateCSV(context->columns());
    ASSERT_EQ(readImportText(sample).rows.size(), 12);

    std::mt19937 rng(20240307);
    for (int round = 0; round < 4000; ++round) {
        const QString text = mutate(sample, rng);
        const QList<CSVGameItem> items = readImportText(text).rows;
        ASSERT_LE(items.size(), splitImportLines(text).size()) << "round " << round;
        // Only our own header makes a game of a row without a title (one the user cleared).
        const bool ownHeader = text.startsWith(csvHeaderLine());
        for (const CSVGameItem& item : items) {
            ASSERT_TRUE(ownHeader || !item.title.isEmpty()) << "round " << round;
            ASSERT_FALSE(item.list.isEmpty()) << "round " << round;
            ASSERT_TRUE(!item.timeToBeat || std::isfinite(*item.timeToBeat)) << "round " << round;
            ASSERT_TRUE(!item.releaseDate || item.releaseDate->isValid()) << "round " << round;
        }
    }
}

} // namespace
