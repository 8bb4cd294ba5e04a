/*
 * Caches credential reads for one run of lookups in front of a real store, using the store's
 * change count to tell when the cached values are stale; saves and the availability check pass
 * straight through to that store.
 */
#include "services/credential_snapshot.h"

CredentialSnapshot::CredentialSnapshot(CredentialStore& store)
    : m_store(store)
    , m_readAtChange(store.changeCount())
{
}

ServiceEnvironment CredentialSnapshot::serving(ServiceEnvironment environment)
{
    environment.credentials = this;
    return environment;
}

QCoro::Task<QString> CredentialSnapshot::read(QString account)
{
    // Any change since the values were read drops them all, so a value saved elsewhere meanwhile
    // shows up on the next read instead of the cached one.
    if (m_store.changeCount() != m_readAtChange) {
        m_values.clear();
        m_readAtChange = m_store.changeCount();
    }
    const auto known = m_values.constFind(account);
    if (known != m_values.cend())
        co_return *known;
    const quint64 change = m_store.changeCount();
    QString value = co_await m_store.read(account);
    // A value read across a change may be the old one: it answers this read only.
    if (m_store.changeCount() == change)
        m_values.insert(account, value);
    co_return value;
}

QCoro::Task<std::optional<CredentialStore::Error>> CredentialSnapshot::save(QString account, QString value)
{
    co_return co_await m_store.save(std::move(account), std::move(value));
}

QCoro::Task<std::optional<CredentialStore::Error>> CredentialSnapshot::checkAvailable()
{
    co_return co_await m_store.checkAvailable();
}
