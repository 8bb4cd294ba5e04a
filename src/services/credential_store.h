#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// The service credentials the user typed (and the IGDB access token). The real store
// keeps them in the Secret Service keyring; tests use a store in memory.
//
// Reads are awaited where a request needs them, so nothing holds a credential longer
// than one request, or than one run of lookups (see CredentialSnapshot).
class CredentialStore
{
public:
    // Account names; the same texts were the settings keys of the credentials once.
    static inline const QString RawgAPIKey = QStringLiteral("rawgAPIKey");
    static inline const QString SteamAPIKey = QStringLiteral("steamAPIKey");
    static inline const QString IGDBClientID = QStringLiteral("igdbClientID");
    static inline const QString IGDBClientSecret = QStringLiteral("igdbClientSecret");
    static inline const QString IGDBAccessToken = QStringLiteral("igdbAccessToken");
    // No credential's: checkAvailable writes a probe under it and removes it again.
    static inline const QString AvailabilityProbe = QStringLiteral("availabilityCheck");

    struct Error
    {
        QString message; // plain words a sheet can show; never contains the secret
    };

    // What the credential of an account is called in a sentence: "RAWG API key".
    static QString nameOf(const QString& account)
    {
        if (account == RawgAPIKey)
            return QStringLiteral("RAWG API key");
        if (account == SteamAPIKey)
            return QStringLiteral("Steam Web API key");
        if (account == IGDBClientID)
            return QStringLiteral("IGDB client ID");
        if (account == IGDBClientSecret)
            return QStringLiteral("IGDB client secret");
        if (account == IGDBAccessToken)
            return QStringLiteral("IGDB access token");
        return account;
    }

    // A store may stop waiting for a save the keyring has not answered, and report that
    // instead. The keyring may still answer later (its password prompt filled in or
    // cancelled after all): that answer is the save's real outcome, and goes to the
    // listener with the account (AvailabilityProbe for the check) and the failure, none
    // when the value was kept. One listener at a time; an empty one removes it.
    using LateAnswerListener = std::function<void(const QString& account, const std::optional<Error>& failure)>;

    virtual ~CredentialStore() = default;

    // The stored value, or the empty text when there is none or it cannot be read.
    virtual QCoro::Task<QString> read(QString account) = 0;
    // Replaces the value in place; the empty value removes the credential. A failed
    // write leaves the old value as it was and says why.
    virtual QCoro::Task<std::optional<Error>> save(QString account, QString value) = 0;
    // Nothing when values can be kept, else why not. A keyring that can't keep anything
    // may still answer reads with "nothing stored", so only a write can tell.
    virtual QCoro::Task<std::optional<Error>> checkAvailable() = 0;

    // Goes up whenever a value may have changed, so a copy of the values can tell it is
    // out of date. Every store counts each save it has finished, failed ones included.
    quint64 changeCount() const { return m_changeCount; }

    void setLateAnswerListener(LateAnswerListener listener) { m_lateAnswerListener = std::move(listener); }

protected:
    void noteChange() { ++m_changeCount; }
    // A late answer may have changed the value, so it counts as a change too.
    void announceLateAnswer(const QString& account, const std::optional<Error>& failure)
    {
        noteChange();
        if (m_lateAnswerListener)
            m_lateAnswerListener(account, failure);
    }

private:
    quint64 m_changeCount = 0;
    LateAnswerListener m_lateAnswerListener;
};
