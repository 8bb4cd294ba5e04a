// Saves a credential, checks whether the keyring can keep anything, then runs the
// credential move, with the keyring the environment's D-Bus session offers (the tests
// give it none, one that never answers, or one whose prompts are cancelled).
// Usage: app_keyring_client <settings file> <job time-out in ms> [late]
// Prints what the save said, then what the check said; exits 0 when the save failed,
// as it should there. With "late" it only saves, prints what that said, then waits for
// the keyring's late answer to it and prints "late: " and what that said.
#include "services/credential_migration.h"
#include "services/keychain_credential_store.h"

#include <qcoro/qcorotask.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTextStream>

namespace {

QString said(const std::optional<CredentialStore::Error>& error, const QString& otherwise)
{
    return error ? error->message : otherwise;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3 && argc != 4)
        return 2;
    const bool late = argc == 4 && QByteArray(argv[3]) == "late";
    QSettings settings(QString::fromLocal8Bit(argv[1]), QSettings::IniFormat);
    KeychainCredentialStore store(QStringLiteral("com.brindlemoor.apikeys.test-client"),
                                  std::chrono::milliseconds(QByteArray(argv[2]).toInt()));
    store.setLateAnswerListener([&](const QString&, const std::optional<CredentialStore::Error>& failure) {
        QTextStream(stdout) << "late: " << said(failure, QStringLiteral("saved")) << Qt::endl;
        app.quit();
    });

    const std::optional<CredentialStore::Error> error =
        QCoro::waitFor(store.save(QStringLiteral("rawgAPIKey"), QStringLiteral("probe-secret")));
    QTextStream(stdout) << said(error, QStringLiteral("saved")) << Qt::endl;
    if (late)
        return app.exec();
    const std::optional<CredentialStore::Error> unavailable = QCoro::waitFor(store.checkAvailable());
    QTextStream(stdout) << said(unavailable, QStringLiteral("available")) << Qt::endl;

    QCoro::waitFor(migrateAPIKeysToKeychain(store, settings));
    return error ? 0 : 1;
}
