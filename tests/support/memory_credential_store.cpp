#include "support/memory_credential_store.h"

QCoro::Task<QString> MemoryCredentialStore::read(QString account)
{
    co_return m_values.value(account);
}

QCoro::Task<std::optional<CredentialStore::Error>> MemoryCredentialStore::save(QString account, QString value)
{
    set(account, value);
    co_return std::nullopt;
}

void MemoryCredentialStore::set(const QString& account, const QString& value)
{
    if (value.isEmpty())
        m_values.remove(account);
    else
        m_values.insert(account, value);
}
