#include "service_test_support.h"

#include "services/credential_snapshot.h"

namespace {

// The snapshot in front of a store that answers like the keyring, on a later turn.
class CredentialSnapshotTest : public ::testing::Test
{
protected:
    CredentialSnapshotTest() { store.answerReadsLater(); }

    QString read(const QString& account) { return await(snapshot.read(account)); }

    MemoryCredentialStore store;
    CredentialSnapshot snapshot{store};
};

TEST_F(CredentialSnapshotTest, EachAccountIsReadOnceUntilTheStoreChanges)
{
    store.set(CredentialStore::RawgAPIKey, "old-key");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read(CredentialStore::RawgAPIKey), "old-key");
        EXPECT_EQ(read(CredentialStore::IGDBClientID), "") << "nothing stored is kept too";
    }
    EXPECT_EQ(store.readCount(), 2);

    // Saved in the settings sheet, straight to the store.
    await(store.save(CredentialStore::RawgAPIKey, "new-key"));
    EXPECT_EQ(read(CredentialStore::RawgAPIKey), "new-key");
    EXPECT_EQ(read(CredentialStore::RawgAPIKey), "new-key");
    EXPECT_EQ(store.readCount(), 3);

    // Saved through the snapshot, as a fresh access token is.
    await(snapshot.save(CredentialStore::IGDBAccessToken, "token"));
    EXPECT_EQ(store.value(CredentialStore::IGDBAccessToken), "token");
    EXPECT_EQ(read(CredentialStore::IGDBAccessToken), "token");
}

TEST_F(CredentialSnapshotTest, AValueReadAcrossAChangeIsNotKept)
{
    store.set(CredentialStore::RawgAPIKey, "old-key");
    QCoro::Task<QString> underway = snapshot.read(CredentialStore::RawgAPIKey);
    store.set(CredentialStore::RawgAPIKey, "new-key");
    await(std::move(underway));

    EXPECT_EQ(read(CredentialStore::RawgAPIKey), "new-key");
    EXPECT_EQ(store.readCount(), 2);
}

} // namespace
