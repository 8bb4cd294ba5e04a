#include "app_test_support.h"

#include "services/credential_migration.h"
#include "services/keychain_credential_store.h"
#include "support/hang_guard.h"

#include <qcoro/qcorotask.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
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

namespace {

const char* const NotUnlocked =
    "The keyring was not unlocked: its password prompt was cancelled or could not be shown.";
const char* const NoAnswer = "The keyring did not answer in time. It may be locked and waiting for its password.";

enum class Keyring {
    NoSessionBus,
    Silent,        // holds the Secret Service's name and never answers
    NotCreatedYet, // GNOME Keyring with no keyring: a write asks to create one
    Locked,        // GNOME Keyring with its keyring locked: a write asks to unlock it
};

// A D-Bus session of the test's own with the keyring asked for. GNOME Keyring runs on
// folders of its own and shows its prompts through a prompter whose user cancels them:
// at once, or when told.
class KeyringSession
{
public:
    ~KeyringSession()
    {
        QDBusConnection::disconnectFromBus(m_connectionName);
        for (QProcess* process : {&m_keyring, &m_prompter, &m_service, &m_bus}) {
            process->kill();
            process->waitForFinished();
        }
    }

    // Fails the test or skips it when the keyring can't be had here.
    void start(Keyring keyring, bool cancelWhenTold = false)
    {
        m_environment.remove(QStringLiteral("DISPLAY"));
        m_environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
            const QString folder = m_folders.filePath(QString::fromLatin1(name));
            ASSERT_TRUE(QDir().mkpath(folder));
            QFile(folder).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            m_environment.insert(QString::fromLatin1(name), folder);
        }
        if (keyring == Keyring::NoSessionBus) {
            m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                                 QStringLiteral("unix:path=") + m_folders.filePath(QStringLiteral("no-bus")));
            return;
        }
        const bool gnome = keyring == Keyring::NotCreatedYet || keyring == Keyring::Locked;
        const QString gnomeKeyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (gnome && gnomeKeyring.isEmpty()) {
            if (qEnvironmentVariableIsSet("BRINDLEMOOR_REQUIRE_KEYRING"))
                FAIL() << "gnome-keyring-daemon is not installed";
            GTEST_SKIP() << "gnome-keyring-daemon is not installed";
        }

        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        ASSERT_TRUE(m_bus.waitForReadyRead(HangGuardMs)) << "dbus-daemon did not start";
        const QString address = QString::fromUtf8(m_bus.readLine().trimmed());
        m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        if (keyring == Keyring::Silent) {
            startReporting(m_service, QStringLiteral(SILENT_SECRET_SERVICE_PROGRAM), {});
            return;
        }

        // The prompter serves before the keyring can ask for it.
        startReporting(m_prompter, QStringLiteral(CANCELLING_PROMPTER_PROGRAM),
                       cancelWhenTold ? QStringList{QStringLiteral("--when-told")} : QStringList{});
        QStringList arguments{QStringLiteral("--foreground"), QStringLiteral("--components=secrets")};
        if (keyring == Keyring::Locked)
            arguments << QStringLiteral("--unlock"); // makes the login keyring, with the password on input
        m_keyring.setProcessEnvironment(m_environment);
        m_keyring.start(gnomeKeyring, arguments);
        ASSERT_TRUE(m_keyring.waitForStarted(HangGuardMs));
        if (keyring == Keyring::Locked) {
            m_keyring.write("login password");
            m_keyring.closeWriteChannel();
        }
        QDBusConnection bus = QDBusConnection::connectToBus(address, m_connectionName);
        ASSERT_TRUE(bus.isConnected());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value(); },
            HangGuardMs))
            << "GNOME Keyring did not take the Secret Service's name";
        if (keyring == Keyring::Locked) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return lockLoginKeyring(bus); }, HangGuardMs)) << "the keyring did not lock";
        }
    }

    const QProcessEnvironment& environment() const { return m_environment; }
    // The user cancels the prompt showing, or the next one to show.
    void cancelPrompt() { m_prompter.write("cancel\n"); }

private:
    void startReporting(QProcess& process, const QString& program, const QStringList& arguments)
    {
        process.setProcessEnvironment(m_environment);
        process.start(program, arguments);
        ASSERT_TRUE(process.waitForReadyRead(HangGuardMs)) << program.toStdString();
        ASSERT_EQ(process.readLine().trimmed(), "ready");
    }

    static bool lockLoginKeyring(const QDBusConnection& bus)
    {
        const QDBusObjectPath login(QStringLiteral("/org/freedesktop/secrets/collection/login"));
        QDBusMessage lock = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"),
                                                           QStringLiteral("/org/freedesktop/secrets"),
                                                           QStringLiteral("org.freedesktop.Secret.Service"),
                                                           QStringLiteral("Lock"));
        lock << QVariant::fromValue(QList<QDBusObjectPath>{login});
        const QDBusMessage reply = bus.call(lock);
        return reply.type() == QDBusMessage::ReplyMessage
            && qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().value(0)).contains(login);
    }

    TempDir m_folders;
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
    const QString m_connectionName = QUuid::createUuid().toString();
    QProcess m_bus;
    QProcess m_service;
    QProcess m_prompter;
    QProcess m_keyring;
};

} // namespace

// Where the keyring can't keep a credential, saving says why in plain words: a keyring
// that never answers after the time allowed, one whose prompt the user cancels at once.
// The move keeps every setting for the next start.
TEST(KeychainFailures, SaySoInPlainWordsAndLoseNothing)
{
    struct Case
    {
        const char* name;
        Keyring keyring;
        int jobTimeout; // ms
        const char* says;
    };
    // The silent keyring's answer is our own time-out's text, where the bus's would come
    // only after 25 seconds; the others answer of their own accord.
    const Case cases[] = {
        {"no session bus", Keyring::NoSessionBus, HangGuardMs,
         "The credential could not be saved in the keyring. It may be locked, or no keyring service may be running."},
        {"a keyring that never answers", Keyring::Silent, 1000, NoAnswer},
        {"creating the keyring cancelled", Keyring::NotCreatedYet, HangGuardMs, NotUnlocked},
        {"unlocking the keyring cancelled", Keyring::Locked, HangGuardMs, NotUnlocked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyringSession session;
        session.start(c.keyring);
        if (::testing::Test::HasFatalFailure() || ::testing::Test::IsSkipped())
            return;
        TempDir dir;
        const QString settingsPath = dir.filePath(QStringLiteral("Brindlemoor.conf"));
        {
            QSettings settings(settingsPath, QSettings::IniFormat);
            settings.setValue(QStringLiteral("rawgAPIKey"), QStringLiteral("rawg-secret"));
        }

        QProcess client;
        client.setProcessEnvironment(session.environment());
        client.start(QStringLiteral(KEYRING_CLIENT_PROGRAM), {settingsPath, QString::number(c.jobTimeout)});
        ASSERT_TRUE(client.waitForFinished(2 * HangGuardMs));

        const QStringList output = QString::fromUtf8(client.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
        EXPECT_EQ(client.exitCode(), 0) << output.join('\n').toStdString() << client.readAllStandardError().toStdString();
        ASSERT_EQ(output.size(), 2) << output.join('\n').toStdString();
        // What the save said, then what the check said: a plain sentence, no D-Bus path.
        for (const QString& line : output)
            EXPECT_EQ(line.toStdString(), c.says);
        EXPECT_FALSE(output.join('\n').contains(QStringLiteral("probe-secret")));
        QSettings settings(settingsPath, QSettings::IniFormat);
        EXPECT_EQ(settings.value(QStringLiteral("rawgAPIKey")).toString(), QStringLiteral("rawg-secret"));
        EXPECT_FALSE(settings.contains(QStringLiteral("didMigrateAPIKeysToKeychain")));
    }
}

// A prompt the user cancels only after the store stopped waiting: the save first says
// the keyring did not answer in time, then what the keyring answered when it did.
TEST(KeychainFailures, APromptCancelledAfterTheTimeOutIsToldAsCancelled)
{
    KeyringSession session;
    session.start(Keyring::NotCreatedYet, true);
    if (::testing::Test::HasFatalFailure() || ::testing::Test::IsSkipped())
        return;
    TempDir dir;
    QProcess client;
    client.setProcessEnvironment(session.environment());
    client.start(QStringLiteral(KEYRING_CLIENT_PROGRAM),
                 {dir.filePath(QStringLiteral("Brindlemoor.conf")), QStringLiteral("1000"), QStringLiteral("late")});
    const auto nextLine = [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return client.canReadLine(); }, HangGuardMs));
        return QString::fromUtf8(client.readLine().trimmed());
    };
    EXPECT_EQ(nextLine().toStdString(), NoAnswer);
    session.cancelPrompt();
    EXPECT_EQ(nextLine().toStdString(), std::string("late: ") + NotUnlocked);
    // It ends once it has told the late answer; it may be gone already.
    ASSERT_TRUE(client.state() == QProcess::NotRunning || client.waitForFinished(HangGuardMs));
    EXPECT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
}
