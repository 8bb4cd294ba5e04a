#pragma once

#include "services/credential_store.h"

#include <QHash>

#include <coroutine>
#include <utility>
#include <vector>

// A credential store in memory, for tests: no keyring, nothing written anywhere. It
// can also play a keyring that is out of reach, or one that is slow to save.
class MemoryCredentialStore : public CredentialStore
{
public:
    QCoro::Task<QString> read(QString account) override;
    QCoro::Task<std::optional<Error>> save(QString account, QString value) override;
    QCoro::Task<std::optional<Error>> checkAvailable() override;

    // Set-up and inspection without awaiting; the empty value removes the credential.
    void set(const QString& account, const QString& value);
    QString value(const QString& account) const { return m_values.value(account); }
    bool contains(const QString& account) const { return m_values.contains(account); }

    // Out of reach: reads find nothing, and saves and the check fail with the error.
    void setUnavailable(std::optional<Error> error) { m_unavailable = std::move(error); }

    // Reads called so far. Reads answer at once, or, like the keyring's over D-Bus, on
    // a later turn of the event loop.
    int readCount() const { return m_readCount; }
    void answerReadsLater() { m_answeringReadsLater = true; }

    // Saves called so far, finished or not.
    int saveCount() const { return m_saveCount; }
    // Held saves wait until released. Releasing resumes them newest first, so saves
    // that were not kept in order would leave an older value behind.
    void holdSaves() { m_holdingSaves = true; }
    void releaseSavesNewestFirst();

    // Plays a keyring that answers a save, or the check's probe, after the store
    // stopped waiting for it.
    void answerLate(const QString& account, const std::optional<Error>& failure) { announceLateAnswer(account, failure); }

private:
    struct HeldSave
    {
        MemoryCredentialStore& store;
        bool await_ready() const { return !store.m_holdingSaves; }
        void await_suspend(std::coroutine_handle<> save) { store.m_heldSaves.push_back(save); }
        void await_resume() const {}
    };

    QHash<QString, QString> m_values;
    std::optional<Error> m_unavailable;
    int m_saveCount = 0;
    int m_readCount = 0;
    bool m_answeringReadsLater = false;
    bool m_holdingSaves = false;
    std::vector<std::coroutine_handle<>> m_heldSaves;
};
