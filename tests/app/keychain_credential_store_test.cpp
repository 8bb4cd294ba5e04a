#include "app_test_support.h"

#include "services/credential_migration.h"
#include "services/keychain_credential_store.h"
#include "support/hang_guard.h"

#include <qcoro/qcorotask.h>

#include <QProcess>
#include <QUuid>

namespace {

using namespace std::chrono_literals;

const QStringList Accounts{QStringLiteral("rawgAPIKey"), QStringLiteral("steamAPIKey"), QStringLiteral("igdbClientID"),
                           QStringLiteral("igdbClientSecret")};

// Runs against the session's real Secret Service, under a service name of its own so
// it never meets the user's credentials or another test's.
class KeychainTest : public ::testing::Test
{
protected:
    const QString service =
        QStringLiteral("com.brindlemoor.apikeys.test-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    KeychainCredentialStore store{service, 10s};

    void SetUp() override
    {
        const std::optional<CredentialStore::Error> probe = QCoro::waitFor(store.checkAvailable());
        if (!probe) {
            m_available = true;
            return;
        }
        if (qEnvironmentVariableIsSet("BRINDLEMOOR_REQUIRE_KEYRING"))
            FAIL() << "No usable Secret Service: " << probe->message.toStdString();
        GTEST_SKIP() << "No Secret Service answers here: " << probe->message.toStdString();
    }

    void TearDown() override
    {
        if (!m_available)
            return;
        for (const QString& account : Accounts)
            QCoro::waitFor(store.save(account, QString()));
    }

    QString read(const QString& account) { return QCoro::waitFor(store.read(account)); }
    std::optional<CredentialStore::Error> save(const QString& account, const QString& value)
    {
        return QCoro::waitFor(store.save(account, value));
    }

private:
    bool m_available = false;
};

} // namespace

TEST_F(KeychainTest, SavesReplacesAndRemovesCredentials)
{
    EXPECT_EQ(read(QStringLiteral("steamAPIKey")), QString());

    EXPECT_FALSE(save(QStringLiteral("steamAPIKey"), QStringLiteral("  spaced key ")));
    EXPECT_EQ(read(QStringLiteral("steamAPIKey")), QStringLiteral("  spaced key "));

    EXPECT_FALSE(save(QStringLiteral("steamAPIKey"), QStringLiteral("second")));
    EXPECT_EQ(read(QStringLiteral("steamAPIKey")), QStringLiteral("second"));

    EXPECT_FALSE(save(QStringLiteral("steamAPIKey"), QString()));
    EXPECT_EQ(read(QStringLiteral("steamAPIKey")), QString());
    EXPECT_FALSE(save(QStringLiteral("steamAPIKey"), QString())) << "removing what isn't there is no error";
    EXPECT_EQ(read(QStringLiteral("availabilityCheck")), QString()) << "the keyring check leaves no item behind";
}

TEST_F(KeychainTest, MovesOldSettingsIntoTheKeyring)
{
    AppFolders app;
    app.settings.setValue(QStringLiteral("rawgAPIKey"), QStringLiteral("rawg-key"));
    app.settings.setValue(QStringLiteral("steamAPIKey"), QStringLiteral(""));
    app.settings.setValue(QStringLiteral("igdbClientID"), QStringLiteral("client-id"));

    QCoro::waitFor(migrateAPIKeysToKeychain(store, app.settings));

    EXPECT_EQ(read(QStringLiteral("rawgAPIKey")), QStringLiteral("rawg-key"));
    EXPECT_EQ(read(QStringLiteral("igdbClientID")), QStringLiteral("client-id"));
    EXPECT_EQ(read(QStringLiteral("steamAPIKey")), QString());
    EXPECT_EQ(app.settings.allKeys(), (QStringList{QStringLiteral("didMigrateAPIKeysToKeychain"), QStringLiteral("steamAPIKey")}));
}

// A key typed into API Settings and quit at once, the cursor still in its field, is in
// the keyring once the application's process has ended: the quit waited for it.
TEST_F(KeychainTest, AKeyTypedJustBeforeQuitIsKeptAfterTheProcessEnds)
{
    TempDir folder;
    QProcess brindlemoor;
    brindlemoor.setProcessEnvironment(offscreenChildEnvironment());
    brindlemoor.setProcessChannelMode(QProcess::ForwardedChannels);
    brindlemoor.start(QStringLiteral(QUIT_AFTER_TYPING_KEY_PROGRAM), {service, folder.path()});
    ASSERT_TRUE(brindlemoor.waitForFinished(HangGuardMs));
    EXPECT_EQ(brindlemoor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(brindlemoor.exitCode(), 0);
    EXPECT_EQ(read(QStringLiteral("rawgAPIKey")), QStringLiteral("typed-key"));
}

// Where no Secret Service can be had, saving says so in plain words, without waiting
// long, and the move keeps every setting for the next start.
TEST(KeychainWithoutSecretService, SaysSoQuicklyAndLosesNothing)
{
    struct Case
    {
        const char* name;
        bool silentService; // else no session bus at all
        const char* says;
    };
    for (const Case& c : {Case{"no session bus", false, "The credential could not be saved in the keyring. It may be "
                                                        "locked, or no keyring service may be running."},
                          Case{"a keyring that never answers", true,
                               "The keyring did not answer in time. It may be locked and waiting for its password."}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString settingsPath = dir.filePath(QStringLiteral("Brindlemoor.conf"));
        {
            QSettings settings(settingsPath, QSettings::IniFormat);
            settings.setValue(QStringLiteral("rawgAPIKey"), QStringLiteral("rawg-secret"));
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));

        QProcess bus;
        QProcess service;
        if (c.silentService) {
            bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                      QStringLiteral("--print-address")});
            ASSERT_TRUE(bus.waitForReadyRead(HangGuardMs)) << "dbus-daemon did not start";
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(bus.readLine().trimmed()));
            service.setProcessEnvironment(environment);
            service.start(QStringLiteral(SILENT_SECRET_SERVICE_PROGRAM));
            ASSERT_TRUE(service.waitForReadyRead(HangGuardMs));
            ASSERT_EQ(service.readLine().trimmed(), "ready");
        } else {
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                               QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("no-bus")));
        }

        // Each keyring job waits one second at most: the silent keyring's answer is our own
        // time-out's text, where the bus's would come only after 25 seconds.
        QProcess client;
        client.setProcessEnvironment(environment);
        client.start(QStringLiteral(KEYRING_CLIENT_PROGRAM), {settingsPath, QStringLiteral("1000")});
        ASSERT_TRUE(client.waitForFinished(HangGuardMs));

        const QStringList output = QString::fromUtf8(client.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
        EXPECT_EQ(client.exitCode(), 0) << output.join('\n').toStdString() << client.readAllStandardError().toStdString();
        ASSERT_EQ(output.size(), 2) << output.join('\n').toStdString();
        // What the save said, then what the check said: a plain sentence, no D-Bus path.
        for (const QString& line : output)
            EXPECT_EQ(line, QString::fromUtf8(c.says));
        EXPECT_FALSE(output.join('\n').contains(QStringLiteral("probe-secret")));
        QSettings settings(settingsPath, QSettings::IniFormat);
        EXPECT_EQ(settings.value(QStringLiteral("rawgAPIKey")).toString(), QStringLiteral("rawg-secret"));
        EXPECT_FALSE(settings.contains(QStringLiteral("didMigrateAPIKeysToKeychain")));

        for (QProcess* process : {&service, &bus}) {
            process->kill();
            process->waitForFinished();
        }
    }
}
