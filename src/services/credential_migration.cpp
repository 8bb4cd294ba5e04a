#include "services/credential_migration.h"

#include "services/credential_store.h"

#include <QSettings>

QCoro::Task<> migrateAPIKeysToKeychain(CredentialStore& store, QSettings& settings)
{
    const QString doneKey = QStringLiteral("didMigrateAPIKeysToKeychain");
    if (settings.value(doneKey, false).toBool())
        co_return;

    for (const QString& account : {CredentialStore::RawgAPIKey, CredentialStore::SteamAPIKey,
                                   CredentialStore::IGDBClientID, CredentialStore::IGDBClientSecret}) {
        const QString value = settings.value(account).toString();
        if (value.isEmpty())
            continue;
        // A keyring that fails once will fail the rest too; stopping here keeps a
        // locked keyring from holding up the start once per credential.
        if (co_await store.save(account, value))
            co_return;
        // Some keyrings accept a write they don't keep; only what reads back counts.
        if (co_await store.read(account) != value)
            co_return;
        settings.remove(account);
        settings.sync();
    }
    settings.setValue(doneKey, true);
    settings.sync();
}
