#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class CredentialStore;

// Saves what the user types into the credential store without making the window wait
// for the keyring. The saves of one account run one at a time, in the order typed;
// while one runs only the newest value waits for its turn, so the store ends with the
// last value typed. A queue is held through a shared pointer and stays alive while a
// save runs, so a save still running when its sheet closes completes. The store must
// outlive it. Main thread only.
class CredentialSaveQueue : public QObject, public std::enable_shared_from_this<CredentialSaveQueue>
{
    Q_OBJECT

public:
    static std::shared_ptr<CredentialSaveQueue> create(CredentialStore& store);

    // Queues the value exactly as given; the empty value removes the credential.
    void save(const QString& account, const QString& value);
    // Completes once the account has no save running or waiting.
    QCoro::Task<> settled(QString account);

Q_SIGNALS:
    void saved(const QString& account);
    // `message` is the store's own plain account of the failure, without the value.
    void saveFailed(const QString& account, const QString& message);
    void accountSettled(const QString& account);

private:
    explicit CredentialSaveQueue(CredentialStore& store);
    QCoro::Task<> drain(QString account);

    CredentialStore& m_store;
    // The value waiting for each account whose saves are running.
    QHash<QString, std::optional<QString>> m_running;
};
