/*
 * Checks the folder a run keeps for its sound files: it is made under a parent with the given
 * prefix, a dash and six letters or digits, and its removal takes its files with it. The second
 * test starts a helper program with TMPDIR pointed at a scratch folder, reads the folder path the
 * helper prints, surrounds it with look-alikes, and runs the leftover cleanup twice: once while
 * the helper lives and once after it is killed. withTemporaryFolder points TMPDIR at the scratch
 * folder for each cleanup and puts it back afterwards.
 */
#include "widgets/run_temporary_folder.h"
#include "widgets/sound_folder.h"

#include "support/hang_guard.h"
#include "support/temp_dir.h"
#include "support/unprivileged_account.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>

namespace {

// QFileInfo::exists follows a link, so a link whose target is gone would read as absent; the
// isSymLink check makes such a link still count as present.
bool exists(const QString& path)
{
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

// Runs `body` with the system's temporary folder at `folder`.
template <class Body>
void withTemporaryFolder(const QString& folder, Body body)
{
    // Whether TMPDIR was set is kept apart from its value, so a variable that was unset ends unset
    // rather than set to an empty string.
    const QByteArray before = qgetenv("TMPDIR");
    const bool wasSet = qEnvironmentVariableIsSet("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(folder));
    body();
    if (wasSet)
        qputenv("TMPDIR", before);
    else
        qunsetenv("TMPDIR");
}

} // namespace

TEST(RunTemporaryFolder, IsMadeUnderItsPrefixAndRemoved)
{
    TempDir parent;
    RunTemporaryFolder folder(parent.path(), QStringLiteral("Test-sounds"));
    ASSERT_TRUE(folder.isValid());
    EXPECT_TRUE(QFileInfo(folder.path()).isDir());
    // The folder sits directly in the parent: the folder's containing directory is the parent
    // itself.
    EXPECT_EQ(QFileInfo(folder.path()).absolutePath(), QFileInfo(parent.path()).absoluteFilePath());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Test-sounds-[A-Za-z0-9]{6}$"))
                    .match(QFileInfo(folder.path()).fileName())
                    .hasMatch());
    // Puts a file inside the folder, so remove must delete a folder that is not empty.
    parent.write(QDir(parent.path()).relativeFilePath(folder.filePath(QStringLiteral("a.wav"))), "RIFF");

    folder.remove();
    EXPECT_FALSE(folder.isValid());
    EXPECT_FALSE(exists(folder.path()));
}

// A run killed while it plays leaves its sound folder behind; the next start removes it,
// and only it: never the folder of a run still going, never anything that only bears a
// name like it.
TEST(RunTemporaryFolder, TheSoundFolderOfAKilledRunIsRemovedAndNothingElse)
{
    TempDir temporary;
    QProcess run;
    // The helper inherits TMPDIR, so the folder it makes lands in the scratch folder that the
    // cleanup will scan.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    run.setProcessEnvironment(environment);
    run.start(QStringLiteral(SOUND_FOLDER_THEN_WAIT_PROGRAM), {});
    ASSERT_TRUE(run.waitForStarted(HangGuardMs));
    const QDeadlineTimer deadline(HangGuardMs);
    // Waits in one-second slices until a line arrives, the helper exits, or the hang guard runs
    // out; the isDir check below catches the last two.
    while (!run.canReadLine() && run.state() == QProcess::Running && !deadline.hasExpired())
        run.waitForReadyRead(1000);
    const QString killedRunsFolder = QString::fromLocal8Bit(run.readLine().trimmed());
    ASSERT_TRUE(QFileInfo(killedRunsFolder).isDir()) << run.readAllStandardError().toStdString();
    // Dropping the six-character suffix leaves the prefix with its trailing dash, e.g.
    // "Name-ab12Cd" becomes "Name-".
    const QString prefix = QFileInfo(killedRunsFolder).fileName().chopped(6);

    // The trailing dash is dropped because the constructor adds a dash and the suffix itself, as
    // "Test-sounds" became "Test-sounds-" plus six characters above.
    RunTemporaryFolder thisRun(temporary.path(), prefix.chopped(1));
    ASSERT_TRUE(thisRun.isValid());
    // "link01", "file01", "other1" and "gone01" each have six characters, so their names match a
    // run folder's; "longer-name" does not.
    const QString link = temporary.filePath(prefix + QStringLiteral("link01"));
    ASSERT_TRUE(QFile::link(temporary.filePath(QStringLiteral("elsewhere")), link));
    QStringList kept{
        thisRun.path(),
        temporary.write(prefix + QStringLiteral("file01"), "a file, not a folder"),
        QFileInfo(temporary.write(prefix + QStringLiteral("longer-name/a.wav"), "RIFF")).absolutePath(),
        link,
        temporary.write(QStringLiteral("elsewhere/a.wav"), "RIFF"),
    };
    // Only where the test can act as another account: a folder with a matching name handed to that
    // account must also be left alone.
    if (UnprivilegedAccount::canActAsAnother()) {
        const QString anothers = temporary.filePath(prefix + QStringLiteral("other1"));
        ASSERT_TRUE(QDir().mkpath(anothers));
        UnprivilegedAccount::giveFolder(anothers);
        kept << anothers;
    }
    // The one thing the cleanup should take: a matching name, a folder, and no run still using it.
    const QString leftover = temporary.write(prefix + QStringLiteral("gone01/Theme.wav"), "RIFF");

    withTemporaryFolder(temporary.path(), removeLeftoverSoundFolders);
    EXPECT_TRUE(QFileInfo(killedRunsFolder).isDir()) << "its run is still going";
    EXPECT_FALSE(exists(QFileInfo(leftover).absolutePath()));

    // SIGKILL gives the helper no chance to tidy up; waitForFinished makes sure it has exited
    // before the second cleanup.
    ASSERT_EQ(::kill(pid_t(run.processId()), SIGKILL), 0);
    ASSERT_TRUE(run.waitForFinished(HangGuardMs));
    withTemporaryFolder(temporary.path(), removeLeftoverSoundFolders);
    EXPECT_FALSE(exists(killedRunsFolder));
    for (const QString& path : kept)
        EXPECT_TRUE(exists(path)) << path.toStdString();
}
