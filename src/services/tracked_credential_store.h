#pragma once

#include "services/credential_store.h"

#include <QHash>
#include <QObject>
#include <QStringList>

// The application's credentials, in front of the store that keeps them: it knows which
// saves are still under way and how each one ended, so that a quit can wait for what
// the user typed to land in the keyring, and say so when it doesn't. Reads, saves and
// the check go through to the store. Main thread only.
class TrackedCredentialStore : public QObject, public CredentialStore
{
    Q_OBJECT

public:
    // The store's late answers reach this store's listener.
    explicit TrackedCredentialStore(CredentialStore& store);
    ~TrackedCredentialStore() override;

    QCoro::Task<QString> read(QString account) override;
    QCoro::Task<std::optional<Error>> save(QString account, QString value) override;
    QCoro::Task<std::optional<Error>> checkAvailable() override;

    // The accounts with a save under way, each once.
    QStringList accountsBeingSaved() const { return m_savesUnderWay.keys(); }

Q_SIGNALS:
    // A save has ended: `failure` is the store's plain account of why it failed (never
    // with the value), or empty when it worked.
    void saveEnded(const QString& account, const QString& failure);

private:
    CredentialStore& m_store;
    QHash<QString, int> m_savesUnderWay;
};
