#include "services/keychain_credential_store.h"

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

#include <QScopeGuard>
#include <QTimer>

namespace {

// Wakes its awaiter exactly once: when the job finishes or when its time is up,
// whichever comes first.
class JobWatch : public QObject
{
    Q_OBJECT

public:
    JobWatch(QKeychain::Job* job, std::chrono::milliseconds timeout)
    {
        m_timer.setSingleShot(true);
        connect(job, &QKeychain::Job::finished, this, [this] { finish(true); });
        connect(&m_timer, &QTimer::timeout, this, [this, job] {
            // The job may still answer later (a prompt filled in after all). It must
            // outlive its pending call, so it removes itself when that comes.
            connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
            finish(false);
        });
        m_timer.start(timeout);
    }

Q_SIGNALS:
    void done(bool answered);

private:
    void finish(bool answered)
    {
        if (m_finished)
            return;
        m_finished = true;
        m_timer.stop();
        Q_EMIT done(answered);
    }

    QTimer m_timer;
    bool m_finished = false;
};

struct JobOutcome
{
    bool answered = false;
    QKeychain::Error error = QKeychain::NoError;
    QString text; // what a read job found
};

QCoro::Task<JobOutcome> run(QKeychain::Job* job, std::chrono::milliseconds timeout)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    JobWatch watch(job, timeout);
    job->start();
    const std::optional<bool> answered = co_await qCoro(&watch, &JobWatch::done);
    if (!answered.value_or(false))
        co_return JobOutcome{};

    JobOutcome outcome{true, job->error(), {}};
    if (auto* readJob = qobject_cast<QKeychain::ReadPasswordJob*>(job))
        outcome.text = readJob->textData();
    job->deleteLater();
    co_return outcome;
}

// A plain sentence for the user. The keyring's own error text is never passed on: it
// names D-Bus objects and addresses that tell the user nothing.
CredentialStore::Error describe(const JobOutcome& outcome)
{
    if (!outcome.answered)
        return {QStringLiteral("The keyring did not answer in time. It may be locked and waiting for its password.")};
    switch (outcome.error) {
    case QKeychain::AccessDeniedByUser:
        return {QStringLiteral("The keyring's password prompt was dismissed, so the keyring stayed locked.")};
    case QKeychain::AccessDenied:
        return {QStringLiteral("The keyring refused access. It may be locked.")};
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return {QStringLiteral("No keyring is available to keep the credential.")};
    default:
        return {QStringLiteral("The credential could not be saved in the keyring. It may be locked, or no keyring "
                               "service may be running.")};
    }
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service, std::chrono::milliseconds jobTimeout)
    : m_service(std::move(service))
    , m_jobTimeout(jobTimeout)
{
}

QCoro::Task<QString> KeychainCredentialStore::read(QString account)
{
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(account);
    const JobOutcome outcome = co_await run(job, m_jobTimeout);
    co_return outcome.answered && outcome.error == QKeychain::NoError ? outcome.text : QString();
}

QCoro::Task<std::optional<CredentialStore::Error>> KeychainCredentialStore::save(QString account, QString value)
{
    // Also when the save fails or never answers: the item may still have changed.
    const auto noted = qScopeGuard([this] { noteChange(); });
    JobOutcome outcome;
    if (value.isEmpty()) {
        auto* job = new QKeychain::DeletePasswordJob(m_service);
        job->setKey(account);
        outcome = co_await run(job, m_jobTimeout);
        // Nothing stored is what was asked for.
        if (outcome.answered && outcome.error == QKeychain::EntryNotFound)
            co_return std::nullopt;
    } else {
        // A write replaces the item in place, so a failed one leaves the old value as it was.
        auto* job = new QKeychain::WritePasswordJob(m_service);
        job->setKey(account);
        job->setTextData(value);
        outcome = co_await run(job, m_jobTimeout);
    }
    if (outcome.answered && outcome.error == QKeychain::NoError)
        co_return std::nullopt;
    co_return describe(outcome);
}

QCoro::Task<std::optional<CredentialStore::Error>> KeychainCredentialStore::checkAvailable()
{
    // An account no credential uses; the probe holds no secret.
    const QString probeAccount = QStringLiteral("availabilityCheck");
    if (std::optional<Error> error = co_await save(probeAccount, QStringLiteral("probe")))
        co_return error;
    co_await save(probeAccount, QString());
    co_return std::nullopt;
}

#include "keychain_credential_store.moc"
