/*
 * Serializes credential writes per account: while one runs, a newer value replaces any waiting
 * one, so only the latest is written next; signals report each outcome and when an account's
 * writes are done.
 */
#include "sheets/credential_save_queue.h"

#include "services/credential_store.h"

#include <qcoro/qcorosignal.h>

std::shared_ptr<CredentialSaveQueue> CredentialSaveQueue::create(CredentialStore& store)
{
    return std::shared_ptr<CredentialSaveQueue>(new CredentialSaveQueue(store));
}

CredentialSaveQueue::CredentialSaveQueue(CredentialStore& store)
    : m_store(store)
{
}

void CredentialSaveQueue::save(const QString& account, const QString& value)
{
    const auto running = m_running.find(account);
    if (running != m_running.end()) {
        *running = value;
        return;
    }
    m_running.insert(account, value);
    drain(account);
}

QCoro::Task<> CredentialSaveQueue::settled(QString account)
{
    const std::shared_ptr<CredentialSaveQueue> self = shared_from_this();
    // Loops since accountSettled fires for every account.
    while (m_running.contains(account))
        co_await qCoro(this, &CredentialSaveQueue::accountSettled);
}

QCoro::Task<> CredentialSaveQueue::drain(QString account)
{
    // Keeps the queue alive until the account's last save has finished.
    const std::shared_ptr<CredentialSaveQueue> self = shared_from_this();
    // Taking the value empties the slot, so a save during the write refills it and loops again.
    while (std::optional<QString> value = std::exchange(m_running[account], std::nullopt)) {
        const std::optional<CredentialStore::Error> error = co_await m_store.save(account, *value);
        if (error)
            Q_EMIT saveFailed(account, error->message);
        else
            Q_EMIT saved(account);
    }
    m_running.remove(account);
    Q_EMIT accountSettled(account);
}
