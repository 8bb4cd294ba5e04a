#include "transfer/backup_media.h"
#include "transfer/backup_package_reader.h"
#include "transfer/backup_package_writer.h"

#include "support/read_only_folder.h"
#include "support/small_disk.h"
#include "transfer_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Name → bytes of the images a read package lists.
QMap<QString, QByteArray> mediaOf(const BrindleBackupDocument& document)
{
    QMap<QString, QByteArray> media;
    for (const BackupMediaFile& file : document.mediaFiles)
        media.insert(file.name, readAll(file.sourcePath));
    return media;
}

QStringList entriesBeside(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(BackupPackage, WrittenPackageReadsBackTheSame)
{
    TempDir dir;
    const QString a = dir.write(QStringLiteral("src/cover.png"), QByteArray(300000, 'a'));
    const QString b = dir.write(QStringLiteral("src/memory 1.jpg"), QByteArrayLiteral("\x00\xff\x10jpeg"));
    const BrindleBackupDocument document{
        QStringLiteral("\"Title\"\n\"Ōkami 🎮\"\n"),
        {{QStringLiteral("cover.png"), a}, {QStringLiteral("memory 1.jpg"), b}},
        {{"Wishlist", "#BF5AF2", "Wishlist", 0, false, "Custom Order"},
         {"On Hold 🎮", "#8E8E93", "Uncategorized", 1, true, "Name"},
         // A name that begins with a byte order mark keeps it.
         {QChar(0xFEFF) + QStringLiteral("Shelf"), "#30D158", "Finished", 2, false, "Name"}}};

    const QString package = dir.filePath(QStringLiteral("out/My Backup.brindlebackup"));
    QDir().mkpath(dir.filePath(QStringLiteral("out")));
    const PackageWriteResult written = writeBackupPackage(document, package);
    ASSERT_TRUE(written.saved) << written.errorMessage.toStdString();
    EXPECT_EQ(entriesBeside(dir.filePath(QStringLiteral("out"))), QStringList{"My Backup.brindlebackup"});
    EXPECT_EQ(entriesBeside(package), (QStringList{"Media", "board.csv", "columns.json"}));
    EXPECT_EQ(readAll(package + QStringLiteral("/board.csv")), document.csvText.toUtf8());

    const BackupReadResult read = readBackupItem(package);
    EXPECT_FALSE(read.error.has_value());
    EXPECT_EQ(read.document.csvText, document.csvText);
    EXPECT_EQ(read.document.columns, document.columns);
    EXPECT_EQ(mediaOf(read.document),
              (QMap<QString, QByteArray>{{"cover.png", readAll(a)}, {"memory 1.jpg", readAll(b)}}));
}

TEST(BackupPackage, EmptyDocumentGivesEmptyBoardAndMediaFolder)
{
    TempDir dir;
    const QString package = dir.filePath(QStringLiteral("Empty.brindlebackup"));
    ASSERT_TRUE(writeBackupPackage({}, package).saved);
    EXPECT_TRUE(QFileInfo(package + QStringLiteral("/Media")).isDir());
    EXPECT_EQ(QFileInfo(package + QStringLiteral("/board.csv")).size(), 0);
    const BackupReadResult read = readBackupItem(package);
    EXPECT_FALSE(read.error.has_value());
    EXPECT_TRUE(read.document.csvText.isEmpty());
    EXPECT_TRUE(read.document.mediaFiles.isEmpty());
}

// The columns file is ours alone: a package from before it, or one whose file is
// damaged, reads as its table and images without columns; entries without a name are
// left out one by one.
TEST(BackupPackage, AMissingOrDamagedColumnsFileLeavesTheTable)
{
    struct Case
    {
        const char* name;
        std::optional<QByteArray> columnsFile;
        QStringList columnNames;
    };
    const Case cases[] = {
        {"from before the file", std::nullopt, {}},
        {"not JSON", QByteArray("\x89PNG garbage"), {}},
        {"another shape", QByteArray(R"([{"name": "A"}])"), {}},
        {"odd entries",
         QByteArray(R"({"columns": [{"name": "Kept", "color": "#FF453A", "category": "Playing", "order": 2,
                                    "collapsed": false, "sortOrder": "Name"},
                                   {"name": "", "color": "#FF453A", "category": "Playing", "order": 0,
                                    "collapsed": false, "sortOrder": "Name"},
                                   {"name": "No colour", "category": "Playing", "order": 1, "collapsed": false,
                                    "sortOrder": "Name"},
                                   "text"]})"),
         {"Kept", "No colour"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const QString package = dir.filePath(QStringLiteral("Old.brindlebackup"));
        dir.write(QStringLiteral("Old.brindlebackup/board.csv"), "\"Title\",\"Platform\"\n\"Halo\",\"Xbox\"\n");
        dir.write(QStringLiteral("Old.brindlebackup/Media/a.png"), "A");
        if (c.columnsFile)
            dir.write(QStringLiteral("Old.brindlebackup/columns.json"), *c.columnsFile);
        const BackupReadResult read = readBackupItem(package);
        EXPECT_FALSE(read.error.has_value()) << c.name;
        EXPECT_TRUE(read.document.csvText.startsWith("\"Title\"")) << c.name;
        EXPECT_EQ(read.document.mediaFiles.size(), 1) << c.name;
        QStringList names;
        for (const PackagedColumn& column : read.document.columns)
            names << column.name;
        EXPECT_EQ(names, c.columnNames) << c.name;
    }
}

// Each setting of an entry reads on its own: one given unreadably (of the wrong kind, or
// an order no integer holds) falls back alone, an unreadable order to the order before
// so the entry keeps its place, and every name comes back exactly.
TEST(BackupPackage, EachColumnSettingReadsOnItsOwn)
{
    const QString mark(QChar(0xFEFF));
    const QByteArray shelf = R"({"name": "Shelf", "color": "#30D158", "category": "Finished", "order": 1,
                                  "collapsed": true, "sortOrder": "Name"})";
    const auto file = [](const QByteArray& entries) { return R"({"columns": [)" + entries + "]}"; };
    struct Case
    {
        const char* name;
        QByteArray file;
        QList<PackagedColumn> columns;
    };
    const Case cases[] = {
        {"a colour of the wrong kind",
         file(R"({"name": "A", "color": 123, "category": "Playing", "order": 4, "collapsed": true, "sortOrder": "Name"})"),
         {{"A", "", "Playing", 4, true, "Name"}}},
        {"every setting of the wrong kind or missing",
         file(shelf + R"(, {"name": "B", "color": [], "category": 1, "order": "3", "collapsed": "yes", "sortOrder": null},
                          {"name": "C"})"),
         {{"Shelf", "#30D158", "Finished", 1, true, "Name"}, {"B", "", "", 1, std::nullopt, ""}, {"C", "", "", 1, std::nullopt, ""}}},
        {"orders no integer holds",
         file(shelf + R"(, {"name": "Far", "order": 1e300}, {"name": "Near", "order": -1e300},
                          {"name": "Just past", "order": 9223372036854775808}, {"name": "Lowest", "order": -9223372036854775808},
                          {"name": "Cut", "order": 2.9})"),
         {{"Shelf", "#30D158", "Finished", 1, true, "Name"},
          {"Far", "", "", 1, std::nullopt, ""},
          {"Near", "", "", 1, std::nullopt, ""},
          {"Just past", "", "", 1, std::nullopt, ""},
          {"Lowest", "", "", std::numeric_limits<qint64>::min(), std::nullopt, ""},
          {"Cut", "", "", 2, std::nullopt, ""}}},
        {"a first entry without an order comes first", file(R"({"name": "First"})"),
         {{"First", "", "", std::numeric_limits<qint64>::min(), std::nullopt, ""}}},
        {"names with byte order marks, raw or escaped, in a file that begins with one",
         "\xEF\xBB\xBF" + file("{\"name\": \"\xEF\xBB\xBFShelf\xEF\xBB\xBF\", \"order\": 0}, "
                                  "{\"name\": \"\\ufeffShelf\", \"order\": 1}"),
         {{mark + "Shelf" + mark, "", "", 0, std::nullopt, ""}, {mark + "Shelf", "", "", 1, std::nullopt, ""}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodePackagedColumns(c.file), c.columns) << c.name;
}

TEST(BackupPackage, ClashingNamesAreRenamedUnlessTheBytesAreEqual)
{
    TempDir dir;
    const QString first = dir.write(QStringLiteral("1/a.png"), "first");
    const QString other = dir.write(QStringLiteral("2/a.png"), "other");
    const QString copy = dir.write(QStringLiteral("3/a.png"), "first");
    const QString taken = dir.write(QStringLiteral("4/a-2.png"), "own name");
    const QString otherAgain = dir.write(QStringLiteral("5/a.png"), "other");
    const QString backslash = dir.write(QStringLiteral("6/we\\ird.png"), "odd");

    const QStringList urls = {fileURL(first), fileURL(other) + QStringLiteral("#custom"), fileURL(copy),
                              fileURL(taken), fileURL(otherAgain), fileURL(backslash), fileURL(first)};
    const BackupMedia media = BackupMedia::collect(urls, {dir.path()});
    EXPECT_EQ(media.files(), (QList<BackupMediaFile>{{"a.png", first},
                                                     {"a-2.png", taken},
                                                     {"a-3.png", other},
                                                     {"we_ird.png", backslash}}));
    // The table follows the renamed files; the others stay as stored.
    EXPECT_EQ(media.packagedURL(urls[0]), urls[0]);
    EXPECT_EQ(media.packagedURL(urls[1]), fileURL(dir.filePath(QStringLiteral("2/a-3.png"))) + QStringLiteral("#custom"));
    EXPECT_EQ(media.packagedURL(urls[2]), urls[2]);
    EXPECT_EQ(media.packagedURL(urls[3]), urls[3]);
    EXPECT_EQ(media.packagedURL(urls[4]), fileURL(dir.filePath(QStringLiteral("5/a-3.png"))));
    EXPECT_EQ(QUrl(media.packagedURL(urls[5])).fileName(), QStringLiteral("we_ird.png"));
    EXPECT_EQ(media.packagedURL(QStringLiteral("https://example.com/a.png")), QStringLiteral("https://example.com/a.png"));
}

TEST(BackupPackage, OnlyReadableRegularFilesArePacked)
{
    TempDir dir;
    const QString real = dir.write(QStringLiteral("real.png"), "png");
    QDir().mkpath(dir.filePath(QStringLiteral("folder.png")));
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    const BackupMedia media = BackupMedia::collect(
        {QString(), QStringLiteral("https://example.com/x.png"), fileURL(dir.filePath(QStringLiteral("missing.png"))),
         fileURL(dir.filePath(QStringLiteral("folder.png"))), fileURL(pipe),
         // "#custom" is removed wherever it stands.
         QStringLiteral("file://") + QStringLiteral("#custom") + real},
        {dir.path()});
    EXPECT_EQ(media.files(), (QList<BackupMediaFile>{{"real.png", real}}));

    // A file that vanished after the plan is left out; the package is still written.
    QFile::remove(real);
    const QString package = dir.filePath(QStringLiteral("P.brindlebackup"));
    const BrindleBackupDocument document{QStringLiteral("csv"), media.files() + QList<BackupMediaFile>{{"pipe.png", pipe}}};
    ASSERT_TRUE(writeBackupPackage(document, package).saved);
    EXPECT_TRUE(entriesBeside(package + QStringLiteral("/Media")).isEmpty());
}

TEST(BackupPackage, ReaderIgnoresSubFoldersLinksAndBadNames)
{
    TempDir dir;
    const QString package = dir.filePath(QStringLiteral("P.brindlebackup"));
    dir.write(QStringLiteral("P.brindlebackup/board.csv"), "\xef\xbb\xbfTitle,Platform\n");
    dir.write(QStringLiteral("P.brindlebackup/Media/good.png"), "good");
    dir.write(QStringLiteral("P.brindlebackup/Media/.hidden.png"), "hidden");
    dir.write(QStringLiteral("P.brindlebackup/Media/sub/deep.png"), "deep");
    dir.write(QStringLiteral("P.brindlebackup/Media/bad\\name.png"), "bad");
    const QString secret = dir.write(QStringLiteral("secret.txt"), "secret");
    ASSERT_TRUE(QFile::link(secret, package + QStringLiteral("/Media/link.png")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere")), package + QStringLiteral("/Media/dangling.png")));
    ASSERT_EQ(mkfifo(QFile::encodeName(package + QStringLiteral("/Media/pipe.png")).constData(), 0600), 0);

    const BackupReadResult read = readBackupItem(package);
    EXPECT_FALSE(read.error.has_value());
    EXPECT_EQ(read.document.csvText, QStringLiteral("Title,Platform\n")) << "the byte-order mark is dropped";
    EXPECT_EQ(mediaOf(read.document), (QMap<QString, QByteArray>{{".hidden.png", "hidden"}, {"good.png", "good"}}));
}

TEST(BackupPackage, LinkedBoardOrMediaFolderIsIgnored)
{
    TempDir dir;
    const QString outside = dir.write(QStringLiteral("outside/board.csv"), "Title,Platform\n");
    dir.write(QStringLiteral("outside/x.png"), "x");
    const QString package = dir.filePath(QStringLiteral("P.brindlebackup"));
    QDir().mkpath(package);
    ASSERT_TRUE(QFile::link(outside, package + QStringLiteral("/board.csv")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("outside")), package + QStringLiteral("/Media")));

    const BackupReadResult read = readBackupItem(package);
    EXPECT_EQ(read.error, BackupReadError::NoBoardCSV);
    EXPECT_TRUE(read.document.csvText.isEmpty());
    EXPECT_TRUE(read.document.mediaFiles.isEmpty());
}

TEST(BackupPackage, ReadErrorsAreValuesAndKeepTheImages)
{
    TempDir dir;
    dir.write(QStringLiteral("NoBoard.brindlebackup/Media/a.png"), "a");
    dir.write(QStringLiteral("Latin1.brindlebackup/board.csv"), "Title,Platform\nCaf\xe9,PC\n");
    dir.write(QStringLiteral("Latin1.brindlebackup/Media/b.png"), "b");
    dir.write(QStringLiteral("plain.csv"), "\xef\xbb\xbfTitle\n");
    dir.write(QStringLiteral("latin1.txt"), "Caf\xe9");
    dir.write(QStringLiteral("surrogate.txt"), "\xed\xa0\x80");
    dir.write(QStringLiteral("overlong.txt"), "\xc0\xaf");
    dir.write(QStringLiteral("cut.txt"), "ok \xe2\x82");
    const QString pipe = dir.filePath(QStringLiteral("pipe.csv"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    const BackupReadResult noBoard = readBackupItem(dir.filePath(QStringLiteral("NoBoard.brindlebackup")));
    EXPECT_EQ(noBoard.error, BackupReadError::NoBoardCSV);
    EXPECT_EQ(mediaOf(noBoard.document), (QMap<QString, QByteArray>{{"a.png", "a"}}));

    const BackupReadResult latin1Package = readBackupItem(dir.filePath(QStringLiteral("Latin1.brindlebackup")));
    EXPECT_EQ(latin1Package.error, BackupReadError::NotUTF8);
    EXPECT_TRUE(latin1Package.document.csvText.isEmpty());
    EXPECT_EQ(latin1Package.document.mediaFiles.size(), 1);

    const BackupReadResult plain = readBackupItem(dir.filePath(QStringLiteral("plain.csv")));
    EXPECT_FALSE(plain.error.has_value());
    EXPECT_EQ(plain.document.csvText, QStringLiteral("Title\n"));
    EXPECT_TRUE(plain.document.mediaFiles.isEmpty());

    for (const char* name : {"latin1.txt", "surrogate.txt", "overlong.txt", "cut.txt"}) {
        const BackupReadResult bad = readBackupItem(dir.filePath(QString::fromLatin1(name)));
        EXPECT_EQ(bad.error, BackupReadError::NotUTF8) << name;
        EXPECT_TRUE(bad.document.csvText.isEmpty()) << name;
    }
    EXPECT_EQ(readBackupItem(dir.filePath(QStringLiteral("missing.csv"))).error, BackupReadError::Unreadable);
    EXPECT_EQ(readBackupItem(pipe).error, BackupReadError::Unreadable) << "a pipe is not read (it would block)";
}

// A text of megabytes is read a stretch at a time: a character cut by a stretch's end, and
// a U+FEFF that then begins a stretch, come back exactly; a sequence cut by the file's end
// is still no UTF-8; and a stopped reading takes nothing.
TEST(BackupPackage, ALargeTextReadsBackExactlyAndStopsAtOnce)
{
    constexpr int kBlock = 64 * 1024;
    QByteArray byteOrderMarks; // one ending every block
    QByteArray emoji(kBlock - 2, 'x'); // one across the end of every block
    for (int block = 0; block < 40; ++block) {
        byteOrderMarks += QByteArray(kBlock - 3, 'x') + "\xef\xbb\xbf";
        emoji += "\xf0\x9f\x8e\xae" + QByteArray(kBlock - 4, 'y');
    }
    TempDir dir;
    for (const QByteArray& bytes : {byteOrderMarks, emoji}) {
        const BackupReadResult read = readBackupItem(dir.write(QStringLiteral("large.csv"), bytes));
        EXPECT_FALSE(read.error.has_value());
        EXPECT_TRUE(read.document.csvText == QString::fromUtf8(bytes));
        EXPECT_EQ(readBackupItem(dir.write(QStringLiteral("cut.csv"), bytes + "\xf0\x9f")).error, BackupReadError::NotUTF8);
    }
    std::stop_source quit;
    quit.request_stop();
    const BackupReadResult stopped = readBackupItem(dir.filePath(QStringLiteral("large.csv")), quit.get_token());
    EXPECT_TRUE(stopped.document.csvText.isEmpty());
}

constexpr qint64 kMiB = 1 << 20;

// What is plainly no text is refused at the first piece that shows it, however large the
// file: a disk image of zeros, with or without a little text first, bytes that are no
// UTF-8 partway through, the same as a package's "board.csv". The reading says how far
// it got after every piece but the last, so what it read shows in what it said.
TEST(BackupPackage, WhatIsNoTextIsRefusedAtTheFirstPieceThatShowsIt)
{
    TempDir dir;
    // Sparse: takes no room on the disk, and reads as zeros.
    const auto diskImage = [&dir](const QString& name, const QByteArray& head) {
        const QString path = dir.write(name, head);
        EXPECT_TRUE(QFile::resize(path, qint64(2) << 30));
        return path;
    };
    const QByteArray video = QByteArray(5 * kMiB / 2, 'x') + "\xff" + QByteArray(5 * kMiB, 'y');
    struct Case
    {
        const char* name;
        QString path;
        BackupReadError error;
        TextPlace place; // of the NUL character
        QList<qint64> read;
    };
    const Case cases[] = {
        {"disk image after a little text", diskImage(QStringLiteral("disk.img"), "Title,Platform\r\nHalo,PC\r\r\n🎮 "),
         BackupReadError::NulCharacter, {4, 3}, {kMiB}},
        {"disk image of zeros alone", diskImage(QStringLiteral("zeros.iso"), {}), BackupReadError::NulCharacter, {1, 1}, {kMiB}},
        {"package whose board.csv is a disk image",
         QFileInfo(diskImage(QStringLiteral("Disk.brindlebackup/board.csv"), "Title\n")).path(),
         BackupReadError::NulCharacter, {2, 1}, {kMiB}},
        {"no UTF-8 partway", dir.write(QStringLiteral("video.csv"), video), BackupReadError::NotUTF8, {}, {kMiB, 2 * kMiB, 3 * kMiB}},
        {"no UTF-8 before a NUL", diskImage(QStringLiteral("latin.img"), "Pok\xe9mon\n"), BackupReadError::NotUTF8, {}, {kMiB}},
    };
    for (const Case& c : cases) {
        QList<qint64> read;
        const qint64 size = QFileInfo(QFileInfo(c.path).isDir() ? c.path + QStringLiteral("/board.csv") : c.path).size();
        const BackupReadResult result = readBackupItem(c.path, {}, [&](qint64 bytes, qint64 of) {
            read << bytes;
            EXPECT_EQ(of, size) << c.name;
        });
        EXPECT_EQ(result.error, c.error) << c.name;
        EXPECT_EQ(result.nulPlace.line, c.place.line) << c.name;
        EXPECT_EQ(result.nulPlace.character, c.place.character) << c.name;
        EXPECT_TRUE(result.document.csvText.isEmpty()) << c.name;
        EXPECT_EQ(read, c.read) << c.name;
    }
}

// A file changed while it is read is refused, whatever the change and wherever it falls,
// a package's table as a file: cut, its last line may be half of one; rewritten at the
// same size, what was read mixes its old rows with its new ones; grown, its last row may
// be one its writer had not finished. A file that grows is not followed meanwhile: the
// reading stops where the file ended when it began.
TEST(BackupPackage, AFileChangedWhileItIsReadIsRefused)
{
    const QByteArray table = "Title\n" + QByteArray(8 * kMiB, 'x') + "\nHalo\n";
    const QByteArray rewritten = "Title\n" + QByteArray(8 * kMiB, 'y') + "\nDoom\n";
    struct Case
    {
        const char* name;
        std::function<void(const QString&)> change;
        QList<qint64> read; // as the reading reports it
    };
    const auto cut = [](qint64 size) { return [size](const QString& path) { EXPECT_TRUE(QFile::resize(path, size)); }; };
    const Case cases[] = {
        {"cut within a later piece", cut(3 * kMiB + kMiB / 2), {kMiB, 2 * kMiB, 3 * kMiB}},
        {"cut at a piece's end", cut(3 * kMiB), {kMiB, 2 * kMiB, 3 * kMiB}},
        {"cut to nothing", cut(0), {kMiB}},
        {"rewritten at the same size", [&](const QString& path) { writeOver(path, rewritten); },
         {kMiB, 2 * kMiB, 3 * kMiB, 4 * kMiB, 5 * kMiB, 6 * kMiB, 7 * kMiB, 8 * kMiB}},
        {"grown",
         [](const QString& path) {
             QFile writer(path);
             EXPECT_TRUE(writer.open(QIODevice::Append));
             writer.write(QByteArray(3 * kMiB, 'z'));
         },
         {kMiB, 2 * kMiB, 3 * kMiB, 4 * kMiB, 5 * kMiB, 6 * kMiB, 7 * kMiB, 8 * kMiB}},
    };
    for (const Case& c : cases) {
        for (const bool package : {false, true}) {
            const std::string name = std::string(c.name) + (package ? ", a package's table" : ", a file");
            TempDir dir;
            const QString file = writeSavedEarlier(dir, package ? QStringLiteral("P.brindlebackup/board.csv")
                                                                : QStringLiteral("table.csv"), table);
            QList<qint64> read;
            const BackupReadResult result =
                readBackupItem(package ? QFileInfo(file).path() : file, {}, [&](qint64 bytes, qint64 size) {
                    EXPECT_EQ(size, table.size()) << name;
                    if (read.isEmpty())
                        c.change(file);
                    read << bytes;
                });
            EXPECT_EQ(result.error, BackupReadError::ChangedWhileRead) << name;
            EXPECT_TRUE(result.document.csvText.isEmpty()) << name;
            EXPECT_EQ(read, c.read) << name;
        }
    }
}

struct stat statusOf(const QString& path)
{
    struct stat status = {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    return status;
}

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Puts a file's times back to what `before` holds, as `touch -r` does. A file system that
// keeps times to a clock tick (Linux before 6.13, a few milliseconds) stamps a change
// within the tick of the file's last one with that same change time, which no look at
// the file tells from no change: the times are put back again until the change time
// moved, as it has for any writer that comes a tick later.
void putTimesBack(const QString& path, const struct stat& before)
{
    const timespec times[2] = {before.st_atim, before.st_mtim};
    int tries = 0;
    do
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    while (++tries < 1'000'000 && sameTime(statusOf(path).st_ctim, before.st_ctim));
}

// A program that rewrites a file at the same size and puts its old modification time back
// (`cp -p` over it, `rsync --inplace -t`, `touch -r`) while it is read leaves only its
// change time moved: that refuses the reading, never a mix of the old text and the new.
TEST(BackupPackage, ARewriteThatPutsTheOldTimeBackIsRefused)
{
    struct Case
    {
        const char* name;
        std::function<void(const QString&, const QByteArray&)> rewrite;
    };
    const Case cases[] = {
        {"written over in place", writeOver},
        {"cut and written anew",
         [](const QString& path, const QByteArray& bytes) {
             QFile file(path);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             EXPECT_EQ(file.write(bytes), bytes.size());
         }},
    };
    for (const Case& c : cases) {
        for (const QByteArray end : {"\n", "\r\n"}) {
            const std::string name = c.name + std::string(end == "\n" ? ", LF" : ", CR LF");
            const QByteArray old = "Title,Platform" + end + QByteArray(3 * kMiB, 'x') + end + "Halo,Xbox" + end;
            const QByteArray rewritten = "Titel,Platform" + end + QByteArray(3 * kMiB, 'x') + end + "Doom,PC99" + end;
            TempDir dir;
            const QString path = writeSavedEarlier(dir, QStringLiteral("table.csv"), old);
            const struct stat before = statusOf(path);
            bool rewrote = false;
            const BackupReadResult result = readBackupItem(path, {}, [&](qint64, qint64) {
                if (std::exchange(rewrote, true))
                    return;
                c.rewrite(path, rewritten);
                putTimesBack(path, before);
            });
            const struct stat after = statusOf(path);
            ASSERT_TRUE(rewrote) << name;
            ASSERT_EQ(readAll(path), rewritten) << name;
            ASSERT_EQ(after.st_size, before.st_size) << name;
            ASSERT_TRUE(sameTime(after.st_mtim, before.st_mtim)) << name << ": the old time is back";
            ASSERT_FALSE(sameTime(after.st_ctim, before.st_ctim)) << name << ": the change time moved";
            EXPECT_EQ(result.error, BackupReadError::ChangedWhileRead) << name;
            EXPECT_TRUE(result.document.csvText.isEmpty()) << name;
        }
    }
}

// A file that loses a name while it is read (a name of its removed, the file deleted, a
// new one renamed over it) has its change time moved as a rewrite's would: it is imported
// only when a second reading shows it holds the text read, so one left untouched is read
// whole as it was opened, and one also rewritten at the same size with its old times put
// back, which no look at the file tells apart, is refused, never read as a mix.
TEST(BackupPackage, AFileThatLostANameIsTakenOnlyWhenItsTextIsShownWhole)
{
    const QByteArray old = "Title,Platform\n" + QByteArray(3 * kMiB, 'x') + "\nHalo,Xbox\n";
    const QByteArray rewritten = "Titel,Platform\n" + QByteArray(3 * kMiB, 'x') + "\nDoom,PC99\n";
    const auto rewriteInPlace = [&](const QString& path, const struct stat& before) {
        writeOver(path, rewritten);
        putTimesBack(path, before);
    };
    const auto remove = [](const QString& path) { EXPECT_TRUE(QFile::remove(path)); };
    const auto renameOver = [](const QString& path) {
        const QString saved = path + QStringLiteral(".new");
        QFile file(saved);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Title,Platform\nHalo,Xb\n");
        file.close();
        EXPECT_EQ(std::rename(QFile::encodeName(saved).constData(), QFile::encodeName(path).constData()), 0);
    };
    struct Case
    {
        const char* name;
        bool hardLink; // the file has a second name, made before the reading
        // What happens after the first piece is read, to the file's path and its second name.
        std::function<void(const QString& path, const QString& link, const struct stat& before)> change;
        bool taken; // else refused
    };
    const Case cases[] = {
        {"its other name removed", true, [&](const QString&, const QString& link, const struct stat&) { remove(link); }, true},
        {"deleted", false, [&](const QString& path, const QString&, const struct stat&) { remove(path); }, true},
        {"rewritten in place with its old times put back, its other name removed", true,
         [&](const QString& path, const QString& link, const struct stat& before) {
             rewriteInPlace(path, before);
             remove(link);
         },
         false},
        {"cp -p over it, then rm", false,
         [&](const QString& path, const QString&, const struct stat& before) {
             QFile file(path);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             EXPECT_EQ(file.write(rewritten), rewritten.size());
             file.close();
             putTimesBack(path, before);
             remove(path);
         },
         false},
        {"rewritten in place with its old times put back, then a new file renamed over it", false,
         [&](const QString& path, const QString&, const struct stat& before) {
             rewriteInPlace(path, before);
             renameOver(path);
         },
         false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const QString path = writeSavedEarlier(dir, QStringLiteral("table.csv"), old);
        const QString link = dir.filePath(QStringLiteral("linked.csv"));
        if (c.hardLink) {
            ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0) << c.name;
        }
        const struct stat before = statusOf(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
        bool changed = false;
        const BackupReadResult result = readOpenTextFile(file, {}, [&](qint64, qint64) {
            if (!std::exchange(changed, true))
                c.change(path, link, before);
        });
        struct stat after = {};
        ASSERT_EQ(::fstat(file.handle(), &after), 0) << c.name;
        ASSERT_TRUE(changed) << c.name;
        ASSERT_LT(after.st_nlink, before.st_nlink) << c.name << ": the file lost a name";
        ASSERT_EQ(after.st_size, before.st_size) << c.name;
        ASSERT_TRUE(sameTime(after.st_mtim, before.st_mtim)) << c.name << ": the old time is back";
        ASSERT_FALSE(sameTime(after.st_ctim, before.st_ctim)) << c.name << ": the change time moved";
        if (c.taken) {
            EXPECT_EQ(result.error, std::nullopt) << c.name;
            EXPECT_EQ(result.document.csvText, QString::fromUtf8(old)) << c.name;
        } else {
            EXPECT_EQ(result.error, BackupReadError::ChangedWhileRead) << c.name;
            EXPECT_TRUE(result.document.csvText.isEmpty()) << c.name;
        }
    }
}

// A program that saves by writing a new file and renaming it over the old one leaves the
// reader with the old file: it reads that whole, whether the rename comes before its first
// look at the file or partway through, and never the old text cut to the new one's size.
TEST(BackupPackage, AFileReplacedByARenameIsReadWholeAsItWasOpened)
{
    const QByteArray small = "Title,Platform\nHalo,Xbox\nPortal,PC\nCeleste,Switch\n";
    const QByteArray large = "Title,Platform\n" + QByteArray(3 * kMiB, 'x') + "\nHalo,Xbox\n";
    struct Case
    {
        const char* name;
        QByteArray old;
        bool renamedAfterFirstPiece; // else right after the open, before the reading looks
    };
    const Case cases[] = {
        {"a small file, replaced after the open", small, false},
        {"a large file, replaced after the open", large, false},
        {"a large file, replaced partway", large, true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const QString path = writeSavedEarlier(dir, QStringLiteral("table.csv"), c.old);
        const auto replace = [&] {
            const QString saved = dir.write(QStringLiteral("table.csv.new"), "Title,Platform\nHalo,Xb\n");
            EXPECT_EQ(std::rename(QFile::encodeName(saved).constData(), QFile::encodeName(path).constData()), 0);
        };
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
        if (!c.renamedAfterFirstPiece)
            replace();
        bool replaced = false;
        const BackupReadResult result = readOpenTextFile(file, {}, [&](qint64, qint64) {
            if (c.renamedAfterFirstPiece && !std::exchange(replaced, true))
                replace();
        });
        EXPECT_EQ(replaced, c.renamedAfterFirstPiece) << c.name;
        EXPECT_EQ(result.error, std::nullopt) << c.name;
        EXPECT_EQ(result.document.csvText, QString::fromUtf8(c.old)) << c.name;
        EXPECT_EQ(readAll(path), "Title,Platform\nHalo,Xb\n") << c.name << ": the new file is in place";
    }
}

// A save that does not fit names the file and the system's reason, and leaves the
// existing package whole and nothing of the new one behind.
TEST(BackupPackage, AFullDiskSaysWhyAndKeepsTheExistingPackage)
{
    TempDir sources;
    const QString oldImage = sources.write(QStringLiteral("old.png"), "old image");
    const QString small = sources.write(QStringLiteral("small.png"), QByteArray(1000, 's'));
    const QString big = sources.write(QStringLiteral("big.png"), QByteArray(300000, 'b'));
    const SmallDisk disk(64 * 1024);
    const QString package = disk.path() + QStringLiteral("/Backup.brindlebackup");
    ASSERT_TRUE(writeBackupPackage({QStringLiteral("old table"), {{"old.png", oldImage}}}, package).saved);

    const std::vector<std::pair<QString, BrindleBackupDocument>> tooLarge = {
        {QStringLiteral("board.csv"), {QString(100000, u'x'), {{"small.png", small}}}},
        {QStringLiteral("big.png"), {QStringLiteral("new table"), {{"small.png", small}, {"big.png", big}}}},
    };
    for (const auto& [file, document] : tooLarge) {
        SCOPED_TRACE(file.toStdString());
        const PackageWriteResult failed = writeBackupPackage(document, package);
        EXPECT_FALSE(failed.saved);
        EXPECT_EQ(failed.errorMessage, QStringLiteral("Could not write “%1”: %2").arg(file, disk.reason()));

        const BackupReadResult old = readBackupItem(package);
        EXPECT_EQ(old.document.csvText, QStringLiteral("old table"));
        EXPECT_EQ(mediaOf(old.document), (QMap<QString, QByteArray>{{"old.png", "old image"}}));
        EXPECT_EQ(entriesBeside(disk.path()), QStringList{"Backup.brindlebackup"}) << "no partial package is left behind";
    }

    // A successful save replaces the old package whole.
    ASSERT_TRUE(writeBackupPackage({QStringLiteral("new table"), {{"small.png", small}}}, package).saved);
    const BackupReadResult replaced = readBackupItem(package);
    EXPECT_EQ(replaced.document.csvText, QStringLiteral("new table"));
    EXPECT_EQ(mediaOf(replaced.document).keys(), QStringList{"small.png"});
    EXPECT_EQ(entriesBeside(disk.path()), QStringList{"Backup.brindlebackup"});
}

// The new package is on the disk, whole, before it takes the destination's name, and
// that name is on the disk before the old package goes: a power cut at any moment leaves
// one whole package under the name or the old one moved aside for the next export.
TEST(BackupPackage, TheNewPackageIsOnTheDiskBeforeTheOldOneGoes)
{
    TempDir dir;
    const QString image = dir.write(QStringLiteral("src/cover.png"), QByteArray(300000, 'c'));
    const QString out = dir.filePath(QStringLiteral("out"));
    const QString package = out + QStringLiteral("/Backup.brindlebackup");
    const BrindleBackupDocument document{QStringLiteral("new table"), {{"cover.png", image}}};
    const auto tableIn = [](const QString& folder) { return readBackupItem(folder).document.csvText; };
    const auto hiddenOf = [&](const QString& kind) {
        QStringList found;
        for (const QString& name : entriesBeside(out))
            if (name.startsWith(QStringLiteral(".Backup.brindlebackup.") + kind + u'-'))
                found << out + u'/' + name;
        return found;
    };

    for (const bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replacing a package" : "a first package");
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        if (replacing) {
            ASSERT_TRUE(writeBackupPackage({QStringLiteral("old table"), {}}, package).saved);
        }

        QStringList calls;
        PackageDiskSync sync;
        sync.fileSystem = [&](const QString& folder) -> std::optional<QString> {
            calls << QStringLiteral("file system");
            EXPECT_EQ(QStringList{folder}, hiddenOf(QStringLiteral("partial"))) << "the package being built";
            EXPECT_EQ(tableIn(folder), QStringLiteral("new table"));
            EXPECT_EQ(readAll(folder + QStringLiteral("/Media/cover.png")), readAll(image)) << "written whole";
            EXPECT_EQ(tableIn(package), replacing ? QStringLiteral("old table") : QString());
            return std::nullopt;
        };
        sync.folderNames = [&](const QString& folder) -> std::optional<QString> {
            calls << QStringLiteral("names");
            EXPECT_EQ(folder, out);
            EXPECT_EQ(tableIn(package), QStringLiteral("new table"));
            const QStringList aside = hiddenOf(QStringLiteral("replaced"));
            EXPECT_EQ(aside.size(), replacing ? 1 : 0);
            if (!aside.isEmpty()) {
                EXPECT_EQ(tableIn(aside.first()), QStringLiteral("old table")) << "the old package is still there";
            }
            return std::nullopt;
        };
        ASSERT_TRUE(writeBackupPackage(document, package, sync).saved);
        EXPECT_EQ(calls, (QStringList{"file system", "names"}));
        EXPECT_EQ(entriesBeside(out), QStringList{"Backup.brindlebackup"});
        EXPECT_EQ(tableIn(package), QStringLiteral("new table"));
    }
}

// A package that cannot be forced to the disk is not saved: the old one stays as it was.
TEST(BackupPackage, APackageThatCannotReachTheDiskKeepsTheOldOne)
{
    TempDir dir;
    const QString package = dir.filePath(QStringLiteral("Backup.brindlebackup"));
    ASSERT_TRUE(writeBackupPackage({QStringLiteral("old table"), {}}, package).saved);
    const auto fails = [](const QString&) -> std::optional<QString> { return qt_error_string(EIO); };
    PackageDiskSync contents;
    contents.fileSystem = fails;
    PackageDiskSync names;
    names.folderNames = fails;
    for (const PackageDiskSync& sync : {contents, names}) {
        const PackageWriteResult result = writeBackupPackage({QStringLiteral("new table"), {}}, package, sync);
        EXPECT_FALSE(result.saved);
        EXPECT_EQ(result.errorMessage, QStringLiteral("Could not write the new package to the disk: ") + qt_error_string(EIO));
        EXPECT_EQ(readBackupItem(package).document.csvText, QStringLiteral("old table"));
        EXPECT_EQ(entriesBeside(dir.path()), QStringList{"Backup.brindlebackup"});
    }
}

TEST(BackupPackage, AFolderThatCannotBeWrittenSaysWhy)
{
    TempDir dir;
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    PackageWriteResult result;
    withReadOnlyFolder(locked, [&] { result = writeBackupPackage({}, locked + QStringLiteral("/B.brindlebackup")); });
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.errorMessage, QStringLiteral("Could not create a folder in “%1”: %2").arg(locked, qt_error_string(EACCES)));
    EXPECT_TRUE(entriesBeside(locked).isEmpty());
}

TEST(BackupPackage, SaveIntoAMissingFolderFails)
{
    TempDir dir;
    const PackageWriteResult result = writeBackupPackage({}, dir.filePath(QStringLiteral("nope/B.brindlebackup")));
    EXPECT_FALSE(result.saved);
    EXPECT_FALSE(result.errorMessage.isEmpty());
}

} // namespace
