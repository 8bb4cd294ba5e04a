/*
 * An in-memory credential store for tests. Reads, saves and the availability check answer from a
 * hash, unless an "unavailable" error is set. Saves can be parked on an awaiter while saves are
 * held, and are resumed in reverse order when released.
 */
#include "support/memory_credential_store.h"

#include <qcoro/qcorotimer.h>

using namespace std::chrono_literals;

QCoro::Task<QString> MemoryCredentialStore::read(QString account)
{
    ++m_readCount;
    // The zero-length sleep still suspends the read, so its answer arrives on a later event-loop
    // turn.
    if (m_answeringReadsLater)
        co_await QCoro::sleepFor(0ms);
    co_return m_unavailable ? QString() : m_values.value(account);
}

QCoro::Task<std::optional<CredentialStore::Error>> MemoryCredentialStore::save(QString account, QString value)
{
    ++m_saveCount;
    // This suspends only while saves are held. The count above is taken first, so it includes
    // saves still waiting here.
    co_await HeldSave{*this};
    // A copy: co_return of a member would move it away.
    if (m_unavailable) {
        noteChange();
        co_return std::optional<Error>(m_unavailable);
    }
    set(account, value);
    co_return std::nullopt;
}

QCoro::Task<std::optional<CredentialStore::Error>> MemoryCredentialStore::checkAvailable()
{
    co_return std::optional<Error>(m_unavailable);
}

void MemoryCredentialStore::releaseSavesNewestFirst()
{
    m_holdingSaves = false;
    // The list is taken out and emptied before any resume, so the loop walks a fixed list.
    const std::vector<std::coroutine_handle<>> held = std::exchange(m_heldSaves, {});
    for (auto save = held.rbegin(); save != held.rend(); ++save)
        save->resume();
}

void MemoryCredentialStore::set(const QString& account, const QString& value)
{
    noteChange();
    if (value.isEmpty())
        m_values.remove(account);
    else
        m_values.insert(account, value);
}
