/*
 * Tests recovery of a store that can't be opened. Each test writes the store and its -shm and -wal
 * files into a fresh AppFolders, then runs recoverCorruptStore with a fixed clock. It checks that
 * the files are copied into a folder under the recovery root, named by the stamp, and then
 * removed. When no backup can be made, it checks that they are renamed beside the store with an
 * ".unreadable-" stamp suffix instead. It also checks that the pending message in settings says
 * where the files went.
 */
#include "app_test_support.h"

#include "app/store_recovery.h"

#include <QRegularExpression>

namespace {

// Every recovery gets this time, so folder names and suffixes are fixed; the expected names show
// the stamp with hyphens for colons and a trailing Z.
const QDateTime SameSecond(QDate(2026, 12, 13), QTime(18, 5, 16), Qt::UTC);

// The bytes written to each file, kept so each backup or renamed copy can be compared byte for
// byte.
struct StoreFiles
{
    QByteArray store;
    QByteArray shm;
    QByteArray wal;
};

StoreFiles writeGarbageStore(const QString& storePath, int seed)
{
    // Seeds seed, seed+1 and seed+2 and different sizes make the three files differ, so a copy
    // under the wrong name would not compare equal.
    StoreFiles files{garbageBytes(4096, seed), garbageBytes(32768, seed + 1), garbageBytes(8272, seed + 2)};
    writeFile(storePath, files.store);
    writeFile(storePath + QStringLiteral("-shm"), files.shm);
    writeFile(storePath + QStringLiteral("-wal"), files.wal);
    return files;
}

// Expects the copies in `folder` under the names default.store, default.store-shm and
// default.store-wal.
void expectFiles(const QString& folder, const StoreFiles& files)
{
    EXPECT_EQ(readFile(folder + QStringLiteral("/default.store")), files.store);
    EXPECT_EQ(readFile(folder + QStringLiteral("/default.store-shm")), files.shm);
    EXPECT_EQ(readFile(folder + QStringLiteral("/default.store-wal")), files.wal);
}

// True only when none of the three files remains at the store path.
bool storeFilesGone(const QString& storePath)
{
    return !QFile::exists(storePath) && !QFile::exists(storePath + QStringLiteral("-shm"))
           && !QFile::exists(storePath + QStringLiteral("-wal"));
}

} // namespace

TEST(StoreRecovery, CopiesEveryFileIntoAStampedFolderBeforeRemovingIt)
{
    AppFolders app;
    const QString store = app.paths.storeFile();
    const StoreFiles files = writeGarbageStore(store, 1);

    const StoreRecoveryResult result = recoverCorruptStore(store, app.paths.recoveryFolder(), app.settings, SameSecond);

    EXPECT_TRUE(result.cleared);
    EXPECT_EQ(app.recoveryFolders(), QStringList{QStringLiteral("2026-12-13T18-05-16Z")});
    EXPECT_EQ(result.backupFolder, app.paths.recoveryFolder() + QStringLiteral("/2026-12-13T18-05-16Z"));
    expectFiles(result.backupFolder, files);
    EXPECT_TRUE(storeFilesGone(store));
    // The message is ResetWithBackup followed by the backup folder's path.
    EXPECT_EQ(app.pendingMessage(), ResetWithBackup + result.backupFolder);
}

TEST(StoreRecovery, TwoRecoveriesInOneSecondKeepTwoBackups)
{
    AppFolders app;
    const QString store = app.paths.storeFile();
    const StoreFiles first = writeGarbageStore(store, 1);
    const StoreRecoveryResult firstResult = recoverCorruptStore(store, app.paths.recoveryFolder(), app.settings, SameSecond);
    const StoreFiles second = writeGarbageStore(store, 2);
    // Same stamp as the first recovery: the folder name clashes, so this backup gets "-2" appended
    // and the first is left intact.
    const StoreRecoveryResult secondResult = recoverCorruptStore(store, app.paths.recoveryFolder(), app.settings, SameSecond);

    EXPECT_EQ(app.recoveryFolders(),
              (QStringList{QStringLiteral("2026-12-13T18-05-16Z"), QStringLiteral("2026-12-13T18-05-16Z-2")}));
    expectFiles(firstResult.backupFolder, first);
    expectFiles(secondResult.backupFolder, second);
    // Only the latest recovery's message is pending.
    EXPECT_EQ(app.pendingMessage(), ResetWithBackup + secondResult.backupFolder);
}

TEST(StoreRecovery, WithNoFilesAnEmptyBackupFolderIsStillNamed)
{
    AppFolders app;
    // No store files were written, yet recovery still clears and makes the stamped folder.
    const StoreRecoveryResult result =
        recoverCorruptStore(app.paths.storeFile(), app.paths.recoveryFolder(), app.settings, SameSecond);
    EXPECT_TRUE(result.cleared);
    EXPECT_TRUE(QDir(result.backupFolder).isEmpty());
    EXPECT_EQ(app.pendingMessage(), ResetWithBackup + result.backupFolder);
}

// Where no backup can be saved, the files are renamed beside the store, never deleted.
TEST(StoreRecovery, WithoutABackupTheFilesAreRenamedAside)
{
    struct Case
    {
        const char* name;
        bool noSupportFolder; // else the recovery folder can't be created
    };
    for (const Case& c : {Case{"no application-support folder", true}, Case{"recovery folder blocked", false}}) {
        SCOPED_TRACE(c.name);
        AppFolders app;
        const QString store = app.paths.storeFile();
        const StoreFiles files = writeGarbageStore(store, 3);
        // A file where the folder should be makes the folder impossible to create.
        writeFile(app.paths.recoveryFolder(), "not a folder");
        // The first case passes an empty recovery root; the second passes the blocked one.
        const QString recoveryRoot = c.noSupportFolder ? QString() : app.paths.recoveryFolder();

        const StoreRecoveryResult result = recoverCorruptStore(store, recoveryRoot, app.settings, SameSecond);

        EXPECT_TRUE(result.cleared);
        EXPECT_TRUE(result.backupFolder.isEmpty());
        EXPECT_TRUE(storeFilesGone(store));
        const QString suffix = QStringLiteral(".unreadable-2026-12-13T18-05-16Z");
        EXPECT_EQ(readFile(store + suffix), files.store);
        EXPECT_EQ(readFile(store + QStringLiteral("-shm") + suffix), files.shm);
        EXPECT_EQ(readFile(store + QStringLiteral("-wal") + suffix), files.wal);
        // One set-aside entry per renamed file.
        EXPECT_EQ(result.setAside.size(), 3);
        // The message names the folder holding the store, where the renamed files now sit.
        EXPECT_EQ(app.pendingMessage(),
                  QStringLiteral("Brindlemoor couldn't open your game library and had to start a fresh one. A backup "
                                 "could not be saved, so the old files were renamed and kept in:\n")
                      + app.storeFolder());
    }
}

// A file that can't be copied (here a folder in the place of the shared-memory file)
// means no complete backup: nothing is deleted, the half-made copies are removed and
// every file is set aside instead.
TEST(StoreRecovery, AFailedCopyDeletesNothing)
{
    AppFolders app;
    const QString store = app.paths.storeFile();
    const QByteArray storeBytes = garbageBytes(4096, 4);
    writeFile(store, storeBytes);
    // A folder with a file inside stands where default.store-shm should be, so copying it fails.
    writeFile(store + QStringLiteral("-shm/inside"), "x");

    const StoreRecoveryResult result = recoverCorruptStore(store, app.paths.recoveryFolder(), app.settings, SameSecond);

    EXPECT_TRUE(result.backupFolder.isEmpty());
    // The half-made backup folder is removed along with its copies.
    EXPECT_TRUE(app.recoveryFolders().isEmpty());
    EXPECT_EQ(readFile(store + QStringLiteral(".unreadable-2026-12-13T18-05-16Z")), storeBytes);
    // The -shm folder is renamed whole, its contents kept.
    EXPECT_TRUE(QFile::exists(store + QStringLiteral("-shm.unreadable-2026-12-13T18-05-16Z/inside")));
    EXPECT_TRUE(app.pendingMessage().contains(QStringLiteral("A backup could not be saved")));
}
