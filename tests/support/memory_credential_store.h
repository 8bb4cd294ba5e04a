#pragma once

#include "services/credential_store.h"

#include <QHash>

// A credential store in memory, for tests: no keyring, nothing written anywhere.
class MemoryCredentialStore : public CredentialStore
{
public:
    QCoro::Task<QString> read(QString account) override;
    QCoro::Task<std::optional<Error>> save(QString account, QString value) override;

    // Set-up and inspection without awaiting; the empty value removes the credential.
    void set(const QString& account, const QString& value);
    QString value(const QString& account) const { return m_values.value(account); }
    bool contains(const QString& account) const { return m_values.contains(account); }

private:
    QHash<QString, QString> m_values;
};
