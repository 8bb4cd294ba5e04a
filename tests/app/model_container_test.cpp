#include "app_test_support.h"

#include "app/model_container.h"

#include <QLockFile>

namespace {

// A library with a column and three games, closed again.
void writeLibrary(const QString& storePath)
{
    ModelContext::OpenResult opened = ModelContext::open(storePath);
    ASSERT_TRUE(opened.context);
    auto* column = new BoardColumn(QStringLiteral("Backlog"), 0, QStringLiteral("#5E5CE6"));
    opened.context->insert(column);
    for (int i = 0; i < 3; ++i) {
        Game::Init init;
        init.title = QStringLiteral("Game %1").arg(i);
        init.order = i;
        init.column = column;
        opened.context->insert(new Game(init));
    }
}

void truncateToHalf(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() / 2));
}

} // namespace

TEST(ModelContainer, OpensAGoodLibraryAsItIs)
{
    AppFolders app;
    writeLibrary(app.paths.storeFile());
    ModelContainerResult result = makeModelContainer(app.paths, app.settings);
    ASSERT_TRUE(result.context);
    EXPECT_EQ(result.context->games().size(), 3);
    EXPECT_FALSE(QFileInfo::exists(app.paths.recoveryFolder()));
    EXPECT_FALSE(app.hasPendingMessage());
}

// A store that isn't ours to read is set aside with verified copies, and a fresh, empty
// and working library takes its place.
TEST(ModelContainer, ReplacesAnUnreadableStoreWithAFreshOne)
{
    for (const char* kind : {"garbage", "truncated"}) {
        SCOPED_TRACE(kind);
        AppFolders app;
        const QString store = app.paths.storeFile();
        if (QByteArray(kind) == "garbage") {
            writeFile(store, garbageBytes(4096, 7));
        } else {
            writeLibrary(store);
            truncateToHalf(store);
        }
        const QByteArray before = readFile(store);

        ModelContainerResult result = makeModelContainer(app.paths, app.settings);

        ASSERT_TRUE(result.context) << result.fatalMessage.toStdString();
        EXPECT_TRUE(result.context->games().isEmpty());
        EXPECT_TRUE(result.context->columns().isEmpty());
        ASSERT_EQ(app.recoveryFolders().size(), 1);
        const QString backup = app.paths.recoveryFolder() + QLatin1Char('/') + app.recoveryFolders().constFirst();
        EXPECT_EQ(readFile(backup + QStringLiteral("/default.store")), before);
        EXPECT_EQ(app.pendingMessage(), ResetWithBackup + backup);

        result.context->insert(new BoardColumn(QStringLiteral("Playing"), 0, QStringLiteral("#FF9F0A")));
        ASSERT_TRUE(result.context->save());
        result.context.reset();
        ModelContext::OpenResult reopened = ModelContext::open(store);
        ASSERT_TRUE(reopened.context);
        EXPECT_EQ(reopened.context->columns().size(), 1);
    }
}

TEST(ModelContainer, ALibraryInUseElsewhereIsLeftUntouched)
{
    AppFolders app;
    const QString store = app.paths.storeFile();
    writeLibrary(store);
    const QByteArray before = readFile(store);
    QLockFile otherCopy(store + QStringLiteral(".lock"));
    ASSERT_TRUE(otherCopy.tryLock(0));

    const ModelContainerResult result = makeModelContainer(app.paths, app.settings);

    EXPECT_FALSE(result.context);
    EXPECT_EQ(result.fatalMessage, QStringLiteral("Could not create ModelContainer: The game library is in use by "
                                                  "another running copy of Brindlemoor."));
    EXPECT_EQ(readFile(store), before);
    EXPECT_FALSE(QFileInfo::exists(app.paths.recoveryFolder()));
    EXPECT_FALSE(app.hasPendingMessage());
}

TEST(ModelContainer, OnlyTheSecondFailureEndsTheProgram)
{
    AppFolders app;
    int attempts = 0;
    const StoreOpener failing = [&](const QString&) {
        ++attempts;
        return ModelContext::OpenResult{
            nullptr, StoreError{StoreError::Kind::Unreadable, attempts == 1 ? QStringLiteral("first") : QStringLiteral("second")}};
    };
    const ModelContainerResult result = makeModelContainer(app.paths, app.settings, failing);
    EXPECT_EQ(attempts, 2);
    EXPECT_FALSE(result.context);
    EXPECT_EQ(result.fatalMessage, QStringLiteral("Could not create ModelContainer: second"));
}
