#include "store_test_support.h"

#include "support/hang_guard.h"
#include "support/sample_library.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <csignal>

namespace {

struct KillCase
{
    const char* name;
    const char* kind;
};

void PrintTo(const KillCase& c, std::ostream* out)
{
    *out << c.name;
}

class KilledAfterATurn : public ::testing::TestWithParam<KillCase>
{
};

QString importOfRows(const TempDir& dir, int rows = 100)
{
    QString csv = QStringLiteral("Title,Platform,Current Column,Cover URL\n");
    for (int i = 0; i < rows; ++i)
        csv += QStringLiteral("Imported %1,PC,Backlog,https://covers.example/%1.jpg\n").arg(i);
    return dir.write(QStringLiteral("import.csv"), csv.toUtf8());
}

// Runs the editing program on the store and kills it as soon as it says "ready".
void killWhenReady(const QString& path, const char* kind, const QString& importFile = {})
{
    QProcess child;
    child.start(QStringLiteral(EDIT_THEN_WAIT_PROGRAM), {path, QString::fromLatin1(kind), importFile});
    ASSERT_TRUE(child.waitForStarted(HangGuardMs));
    const QDeadlineTimer deadline(HangGuardMs);
    while (!child.canReadLine() && child.state() == QProcess::Running && !deadline.hasExpired())
        child.waitForReadyRead(1000);
    ASSERT_EQ(child.readLine().trimmed(), "ready") << child.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(pid_t(child.processId()), SIGKILL), 0);
    ASSERT_TRUE(child.waitForFinished(HangGuardMs));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
}

} // namespace

// A turn that has ended is in the store: a process killed right after it (no quit, no
// timer, no checkpoint) loses nothing of it.
TEST_P(KilledAfterATurn, KeepsTheEditsOfTheTurn)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("default.store"));
    openSampleLibrary(path, 50).reset();

    killWhenReady(path, GetParam().kind, importOfRows(dir));

    auto reopened = openStore(path);
    ASSERT_TRUE(reopened);
    const QString kind = QString::fromLatin1(GetParam().kind);
    if (kind == u"one") {
        EXPECT_EQ(reopened->games().first()->title(), QStringLiteral("Edited"));
    } else if (kind == u"bulk") {
        for (const Game* game : reopened->games())
            ASSERT_EQ(game->myRating(), 77) << game->title().toStdString();
    } else if (kind == u"undo") {
        EXPECT_EQ(reopened->games().size(), 50);
    } else {
        ASSERT_EQ(reopened->games().size(), 150);
        EXPECT_EQ(reopened->games().last()->title(), QStringLiteral("Imported 99"));
        EXPECT_EQ(reopened->games().last()->column()->name(), QStringLiteral("Backlog"));
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, KilledAfterATurn,
                         ::testing::Values(KillCase{"OneEdit", "one"}, KillCase{"BulkEdit", "bulk"},
                                           KillCase{"ImportOf100Rows", "import"}, KillCase{"UndoOfADelete", "undo"}),
                         [](const auto& info) { return std::string(info.param.name); });

// An undo is saved whole or not at all: a process killed while it brings back thousands
// of deleted games leaves the library as the delete left it, or every game back.
TEST(KilledDuringAnUndo, LeavesTheLibraryBeforeOrAfterTheUndo)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("default.store"));
    constexpr int games = 3000;
    openSampleLibrary(path, games).reset();

    killWhenReady(path, "undoing");

    auto reopened = openStore(path);
    ASSERT_TRUE(reopened);
    const qsizetype kept = reopened->games().size();
    EXPECT_TRUE(kept == 0 || kept == games) << kept << " games";
    qsizetype inColumns = 0;
    for (const BoardColumn* column : reopened->columns())
        inColumns += column->games().size();
    EXPECT_EQ(inColumns, kept);
}

// An import run is saved a turn at a time: killed while it goes on, it leaves a clean
// leading part of its rows, each game whole and in its column, in the order of the file.
TEST(KilledDuringAnImportRun, LeavesACleanLeadingPartOfTheRows)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("default.store"));
    constexpr int owned = 50;
    constexpr int rows = 5000;
    openSampleLibrary(path, owned).reset();

    killWhenReady(path, "importing", importOfRows(dir, rows));

    auto reopened = openStore(path);
    ASSERT_TRUE(reopened);
    const QList<Game*> games = reopened->games().mid(owned);
    EXPECT_GE(games.size(), 20) << "ready came after 20 games";
    EXPECT_LT(games.size(), rows) << "the kill came during the run";
    for (qsizetype i = 0; i < games.size(); ++i) {
        ASSERT_EQ(games[i]->title(), QStringLiteral("Imported %1").arg(i));
        ASSERT_EQ(games[i]->coverURL(), QStringLiteral("https://covers.example/%1.jpg").arg(i));
        ASSERT_EQ(games[i]->column()->name(), QStringLiteral("Backlog"));
    }
}
