#pragma once

#include "services/credential_store.h"

#include <QObject>

#include <chrono>
#include <functional>

// The credentials in the Secret Service keyring (GNOME Keyring, KWallet and the like),
// one item per account of our own service. There is no fallback: when no keyring
// answers, nothing is stored anywhere and `save` says so.
class KeychainCredentialStore : public CredentialStore
{
public:
    static inline const QString DefaultService = QStringLiteral("com.brindlemoor.apikeys");
    // A locked keyring may open a password prompt that nobody answers; no keyring job
    // is awaited longer than this.
    static constexpr std::chrono::milliseconds DefaultJobTimeout{15000};

    // Tests pass a service of their own so they never meet the user's credentials.
    explicit KeychainCredentialStore(QString service = DefaultService,
                                     std::chrono::milliseconds jobTimeout = DefaultJobTimeout);

    QCoro::Task<QString> read(QString account) override;
    QCoro::Task<std::optional<Error>> save(QString account, QString value) override;
    // Writes an item of its own and removes it again.
    QCoro::Task<std::optional<Error>> checkAvailable() override;

private:
    using LateFailure = std::function<void(const std::optional<Error>& failure)>;

    // Saves or removes the item; a write the keyring answers after the time-out tells
    // `late` how it ended.
    QCoro::Task<std::optional<Error>> write(QString account, QString value, LateFailure late);

    QString m_service;
    std::chrono::milliseconds m_jobTimeout;
    // Late answers are passed on only while the store lives.
    QObject m_lateAnswers;
};
