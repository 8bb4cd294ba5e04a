/*
 * Tests the move of API keys from the old settings into a credential store, using the in-memory
 * store and a subclass of it that can refuse given accounts or report writes it never stores. Each
 * test fills the same four old settings, runs the move to completion with QCoro::waitFor, and then
 * checks what the store holds and which settings remain. The done flag must appear only when every
 * non-empty key has moved, and a later run against a working store must finish a move that failed.
 */
#include "app_test_support.h"

#include "services/credential_migration.h"
#include "support/memory_credential_store.h"

#include <qcoro/qcorotask.h>

namespace {

// The settings key the move sets to true once it has finished; while it is set, a later run moves
// nothing.
const QString Done = QStringLiteral("didMigrateAPIKeysToKeychain");

// A keyring that refuses some accounts, or accepts writes it doesn't keep.
class UnreliableStore : public MemoryCredentialStore
{
public:
    QStringList refused;
    bool forgetsWrites = false;

    // A refused account returns an error before anything is stored. With forgetsWrites the save
    // reports success but keeps nothing, so the store never holds the text it was given.
    QCoro::Task<std::optional<Error>> save(QString account, QString value) override
    {
        if (refused.contains(account))
            co_return Error{QStringLiteral("The keyring refused access. It may be locked.")};
        if (!forgetsWrites)
            set(account, value);
        co_return std::nullopt;
    }
};

void fillOldSettings(QSettings& settings)
{
    // The surrounding spaces are part of the value and must reach the store untrimmed.
    settings.setValue(QStringLiteral("rawgAPIKey"), QStringLiteral("  rawg key  "));
    // An empty key is never moved: it stays in the settings, and the store gets no such account.
    settings.setValue(QStringLiteral("steamAPIKey"), QStringLiteral(""));
    settings.setValue(QStringLiteral("igdbClientID"), QStringLiteral("client-id"));
    settings.setValue(QStringLiteral("igdbClientSecret"), QStringLiteral("client-secret"));
}

} // namespace

TEST(CredentialMigration, MovesNonEmptyKeysOnceAndLeavesEmptyOnes)
{
    AppFolders app;
    MemoryCredentialStore store;
    fillOldSettings(app.settings);

    QCoro::waitFor(migrateAPIKeysToKeychain(store, app.settings));

    EXPECT_EQ(store.value(QStringLiteral("rawgAPIKey")), QStringLiteral("  rawg key  "));
    EXPECT_EQ(store.value(QStringLiteral("igdbClientID")), QStringLiteral("client-id"));
    EXPECT_EQ(store.value(QStringLiteral("igdbClientSecret")), QStringLiteral("client-secret"));
    EXPECT_FALSE(store.contains(QStringLiteral("steamAPIKey")));
    EXPECT_EQ(app.settings.allKeys(), (QStringList{Done, QStringLiteral("steamAPIKey")}));
    EXPECT_TRUE(app.settings.value(Done).toBool());

    // Once done, entries that reappear stay where they are.
    app.settings.setValue(QStringLiteral("rawgAPIKey"), QStringLiteral("newer"));
    QCoro::waitFor(migrateAPIKeysToKeychain(store, app.settings));
    EXPECT_EQ(store.value(QStringLiteral("rawgAPIKey")), QStringLiteral("  rawg key  "));
    EXPECT_EQ(app.settings.value(QStringLiteral("rawgAPIKey")).toString(), QStringLiteral("newer"));
}

// A keyring that fails loses nothing: a setting goes only once the keyring holds the
// same text, and the move is tried again at the next start.
TEST(CredentialMigration, AFailingKeyringLosesNothingAndIsTriedAgain)
{
    struct Case
    {
        const char* name;
        QStringList refused;
        bool forgetsWrites;
        // The keys the settings must still hold after the failing run. Only keys the store really
        // kept are removed, and the empty Steam key is always among those left.
        QStringList settingsLeft;
    };
    const QStringList all{QStringLiteral("igdbClientID"), QStringLiteral("igdbClientSecret"), QStringLiteral("rawgAPIKey"),
                          QStringLiteral("steamAPIKey")};
    for (const Case& c : {Case{"refuses everything", all, false, all},
                          Case{"accepts writes it doesn't keep", {}, true, all},
                          Case{"refuses the third", {QStringLiteral("igdbClientSecret")}, false,
                               {QStringLiteral("igdbClientSecret"), QStringLiteral("steamAPIKey")}}}) {
        SCOPED_TRACE(c.name);
        AppFolders app;
        fillOldSettings(app.settings);
        UnreliableStore store;
        store.refused = c.refused;
        store.forgetsWrites = c.forgetsWrites;

        QCoro::waitFor(migrateAPIKeysToKeychain(store, app.settings));

        EXPECT_EQ(app.settings.allKeys(), c.settingsLeft);
        EXPECT_FALSE(app.settings.contains(Done));

        // The next start, with the keyring working again, finishes the move.
        MemoryCredentialStore working;
        // The keys left behind move now, and the done flag is set, while the empty key stays where
        // it was.
        QCoro::waitFor(migrateAPIKeysToKeychain(working, app.settings));
        EXPECT_EQ(app.settings.allKeys(), (QStringList{Done, QStringLiteral("steamAPIKey")}));
        EXPECT_EQ(working.value(QStringLiteral("igdbClientSecret")), QStringLiteral("client-secret"));
    }
}
