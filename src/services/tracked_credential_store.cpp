/*
 * Wraps a credential store, passing reads and the availability check straight through. It counts
 * the saves under way for each account and signals how each save ended.
 */
#include "services/tracked_credential_store.h"

TrackedCredentialStore::TrackedCredentialStore(CredentialStore& store)
    : m_store(store)
{
    // The listener captures this object, so the destructor clears it before the object goes.
    m_store.setLateAnswerListener(
        [this](const QString& account, const std::optional<Error>& failure) { announceLateAnswer(account, failure); });
}

TrackedCredentialStore::~TrackedCredentialStore() { m_store.setLateAnswerListener({}); }

QCoro::Task<QString> TrackedCredentialStore::read(QString account)
{
    co_return co_await m_store.read(std::move(account));
}

QCoro::Task<std::optional<CredentialStore::Error>> TrackedCredentialStore::save(QString account, QString value)
{
    // A count per account keeps an account listed while overlapping saves of it run; at zero its
    // entry is removed.
    ++m_savesUnderWay[account];
    const std::optional<Error> error = co_await m_store.save(account, std::move(value));
    if (--m_savesUnderWay[account] == 0)
        m_savesUnderWay.remove(account);
    noteChange();
    Q_EMIT saveEnded(account, error ? error->message : QString());
    co_return error;
}

QCoro::Task<std::optional<CredentialStore::Error>> TrackedCredentialStore::checkAvailable()
{
    co_return co_await m_store.checkAvailable();
}
