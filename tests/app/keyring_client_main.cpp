// Saves a credential, checks whether the keyring can keep anything, then runs the
// credential move, with the keyring the environment's D-Bus session offers (the tests
// give it none, or one that never answers).
// Usage: app_keyring_client <settings file> <job time-out in ms>
// Prints what the save said, then what the check said; exits 0 when the save failed,
// as it should there.
#include "services/credential_migration.h"
#include "services/keychain_credential_store.h"

#include <qcoro/qcorotask.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    QSettings settings(QString::fromLocal8Bit(argv[1]), QSettings::IniFormat);
    KeychainCredentialStore store(QStringLiteral("com.brindlemoor.apikeys.test-client"),
                                  std::chrono::milliseconds(QByteArray(argv[2]).toInt()));

    const std::optional<CredentialStore::Error> error =
        QCoro::waitFor(store.save(QStringLiteral("rawgAPIKey"), QStringLiteral("probe-secret")));
    QTextStream(stdout) << (error ? error->message : QStringLiteral("saved")) << Qt::endl;
    const std::optional<CredentialStore::Error> unavailable = QCoro::waitFor(store.checkAvailable());
    QTextStream(stdout) << (unavailable ? unavailable->message : QStringLiteral("available")) << Qt::endl;

    QCoro::waitFor(migrateAPIKeysToKeychain(store, settings));
    return error ? 0 : 1;
}
