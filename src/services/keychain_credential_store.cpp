#include "services/keychain_credential_store.h"

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QScopeGuard>
#include <QTimer>

namespace {

struct JobOutcome
{
    bool answered = false;
    QKeychain::Error error = QKeychain::NoError;
    QString text; // what a read job found
};

JobOutcome outcomeOf(QKeychain::Job& job)
{
    JobOutcome outcome{true, job.error(), {}};
    if (auto* readJob = qobject_cast<QKeychain::ReadPasswordJob*>(&job))
        outcome.text = readJob->textData();
    return outcome;
}

using LateOutcome = std::function<void(const JobOutcome&)>;

// Wakes its awaiter exactly once: when the job finishes or when its time is up,
// whichever comes first. A job that outlasts its time may still answer (a password
// prompt answered after all): `late` then hears it, while `context` lives.
class JobWatch : public QObject
{
    Q_OBJECT

public:
    JobWatch(QKeychain::Job* job, std::chrono::milliseconds timeout, const QObject* context, LateOutcome late)
    {
        m_timer.setSingleShot(true);
        connect(job, &QKeychain::Job::finished, this, [this] { finish(true); });
        connect(&m_timer, &QTimer::timeout, this, [this, job, context, late = std::move(late)] {
            // The job must outlive its pending call, so it removes itself when that comes.
            connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
            if (late)
                connect(job, &QKeychain::Job::finished, context, [job, late] { late(outcomeOf(*job)); });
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

QCoro::Task<JobOutcome> run(QKeychain::Job* job, std::chrono::milliseconds timeout, const QObject* context = nullptr,
                            LateOutcome late = {})
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    JobWatch watch(job, timeout, context, std::move(late));
    job->start();
    const std::optional<bool> answered = co_await qCoro(&watch, &JobWatch::done);
    if (!answered.value_or(false))
        co_return JobOutcome{};

    const JobOutcome outcome = outcomeOf(*job);
    job->deleteLater();
    co_return outcome;
}

// Whether a keyring holds the Secret Service's name on the session bus: a write it
// then fails without saying why was refused by it, not missing a keyring.
bool keyringIsRunning()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()
        && bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
}

// A plain sentence for the user. The keyring's own error text is never passed on: it
// names D-Bus objects and addresses that tell the user nothing, in the keyring's
// language rather than ours.
CredentialStore::Error describe(const JobOutcome& outcome)
{
    const CredentialStore::Error notUnlocked{
        QStringLiteral("The keyring was not unlocked: its password prompt was cancelled or could not be shown.")};
    if (!outcome.answered)
        return {QStringLiteral("The keyring did not answer in time. It may be locked and waiting for its password.")};
    switch (outcome.error) {
    // A locked keyring whose prompt is dismissed stays locked, and the write is refused
    // as one into a locked keyring.
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        return notUnlocked;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return {QStringLiteral("No keyring is available to keep the credential.")};
    case QKeychain::OtherError:
        // Where there is no keyring yet, a write asks to create one; that prompt
        // dismissed, the keyring answers only that the collection to write into does
        // not exist.
        if (keyringIsRunning())
            return notUnlocked;
        break;
    default:
        break;
    }
    return {QStringLiteral("The credential could not be saved in the keyring. It may be locked, or no keyring service "
                           "may be running.")};
}

// How a write ended: none when the keyring kept what was asked, which for a removal
// includes there being nothing to remove.
std::optional<CredentialStore::Error> failureOf(const JobOutcome& outcome, bool removing)
{
    if (outcome.answered
        && (outcome.error == QKeychain::NoError || (removing && outcome.error == QKeychain::EntryNotFound)))
        return std::nullopt;
    return describe(outcome);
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
    return write(account, std::move(value), [this, account](const std::optional<Error>& failure) {
        announceLateAnswer(account, failure);
    });
}

QCoro::Task<std::optional<CredentialStore::Error>> KeychainCredentialStore::checkAvailable()
{
    // The probe holds no secret. Written after all, it goes as the check would have
    // removed it.
    const auto lateProbe = [this](const std::optional<Error>& failure) {
        if (!failure)
            write(AvailabilityProbe, QString(), {});
        announceLateAnswer(AvailabilityProbe, failure);
    };
    if (std::optional<Error> error = co_await write(AvailabilityProbe, QStringLiteral("probe"), lateProbe))
        co_return error;
    co_await write(AvailabilityProbe, QString(), {});
    co_return std::nullopt;
}

QCoro::Task<std::optional<CredentialStore::Error>> KeychainCredentialStore::write(QString account, QString value,
                                                                                  LateFailure late)
{
    // Also when the save fails or never answers: the item may still have changed.
    const auto noted = qScopeGuard([this] { noteChange(); });
    const bool removing = value.isEmpty();
    QKeychain::Job* job = nullptr;
    if (removing) {
        auto* remove = new QKeychain::DeletePasswordJob(m_service);
        remove->setKey(account);
        job = remove;
    } else {
        // A write replaces the item in place, so a failed one leaves the old value as it was.
        auto* replace = new QKeychain::WritePasswordJob(m_service);
        replace->setKey(account);
        replace->setTextData(value);
        job = replace;
    }
    LateOutcome lateOutcome;
    if (late)
        lateOutcome = [late, removing](const JobOutcome& outcome) { late(failureOf(outcome, removing)); };
    const JobOutcome outcome = co_await run(job, m_jobTimeout, &m_lateAnswers, std::move(lateOutcome));
    co_return failureOf(outcome, removing);
}

#include "keychain_credential_store.moc"
