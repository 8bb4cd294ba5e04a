#pragma once

#include "services/credential_store.h"
#include "services/service_environment.h"

#include <QHash>

// The credentials as one run of lookups sees them, in front of the store they come from.
// Each account is read from the store once, and again only after the store changed; a
// run of ten thousand lookups without a key then asks the keyring a few times, not a few
// times per lookup, and a key saved in the settings meanwhile still counts from the next
// lookup on. Saves and the check go through to the store. The values live as long as the
// snapshot, so it lives as long as its run: never longer. Main thread only.
class CredentialSnapshot : public CredentialStore
{
public:
    explicit CredentialSnapshot(CredentialStore& store);

    // The environment with the snapshot in the store's place, for the run's lookups.
    ServiceEnvironment serving(ServiceEnvironment environment);

    QCoro::Task<QString> read(QString account) override;
    QCoro::Task<std::optional<Error>> save(QString account, QString value) override;
    QCoro::Task<std::optional<Error>> checkAvailable() override;

private:
    CredentialStore& m_store;
    // The values read since the store's change count was this.
    quint64 m_readAtChange;
    QHash<QString, QString> m_values;
};
