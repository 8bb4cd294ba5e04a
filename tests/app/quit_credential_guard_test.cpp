#include "app/quit_credential_guard.h"

#include "services/tracked_credential_store.h"
#include "support/memory_credential_store.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

using namespace std::chrono_literals;

namespace {

// The keyring behind the application's credentials, a window closing as the quit does,
// and whatever alert the quit shows about it.
class QuitCredentialGuardTest : public ::testing::Test
{
protected:
    ~QuitCredentialGuardTest() override
    {
        // Held saves resume into the tracked store, so they end while it is there.
        keyring.releaseSavesNewestFirst();
    }

    // Closes the window with a guard that waits `timeLimit`, running `whileWaiting` on
    // the first turn of the wait. Returns the alert's informative text, or nothing when
    // there was none.
    std::optional<QString> closeWindow(std::chrono::milliseconds timeLimit, std::function<void()> whileWaiting = {})
    {
        QWidget window;
        new QuitCredentialGuard(window, credentials, timeLimit);
        window.show();
        std::optional<QString> alert;
        QTimer watcher;
        watcher.setInterval(1);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (whileWaiting)
                std::exchange(whileWaiting, {})();
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box && box->objectName() == QLatin1String("unsavedCredentialsAtQuitAlert")) {
                alert = box->informativeText();
                box->accept();
            }
        });
        watcher.start();
        EXPECT_TRUE(window.close());
        return alert;
    }

    MemoryCredentialStore keyring;
    TrackedCredentialStore credentials{keyring};
};

} // namespace

TEST_F(QuitCredentialGuardTest, WaitsForTheSavesUnderWayAndQuitsQuietlyWhenTheyLand)
{
    keyring.holdSaves();
    credentials.save(CredentialStore::RawgAPIKey, QStringLiteral("first"));
    credentials.save(CredentialStore::SteamAPIKey, QStringLiteral("steam"));
    ASSERT_EQ(credentials.accountsBeingSaved().size(), 2);

    const std::optional<QString> alert = closeWindow(60s, [&] { keyring.releaseSavesNewestFirst(); });
    EXPECT_FALSE(alert) << alert->toStdString();
    EXPECT_EQ(keyring.value(CredentialStore::RawgAPIKey), QStringLiteral("first"));
    EXPECT_EQ(keyring.value(CredentialStore::SteamAPIKey), QStringLiteral("steam"));
    EXPECT_TRUE(credentials.accountsBeingSaved().isEmpty());
}

// With nothing under way the window closes at once, whatever the keyring does.
TEST_F(QuitCredentialGuardTest, NothingUnderWayClosesWithoutWaiting)
{
    keyring.holdSaves();
    EXPECT_FALSE(closeWindow(60s));
}

// A save that fails while the quit waits, or that the keyring never answers within the
// time, is named; the window closes all the same.
TEST_F(QuitCredentialGuardTest, ASaveThatFailsOrNeverEndsIsNamed)
{
    keyring.holdSaves();
    credentials.save(CredentialStore::IGDBClientSecret, QStringLiteral("s3cr3t-value"));
    const std::optional<QString> failed = closeWindow(60s, [&] {
        keyring.setUnavailable(CredentialStore::Error{QStringLiteral("The keyring refused access. It may be locked.")});
        keyring.releaseSavesNewestFirst();
    });
    ASSERT_TRUE(failed);
    EXPECT_EQ(*failed, QStringLiteral("The IGDB client secret was not saved. The keyring refused access. It may be "
                                      "locked.\n\nEnter the missing ones again in API Settings."));
    EXPECT_FALSE(failed->contains(QStringLiteral("s3cr3t"))) << "the value itself is never shown";

    keyring.setUnavailable(std::nullopt);
    keyring.holdSaves();
    credentials.save(CredentialStore::RawgAPIKey, QStringLiteral("never answered"));
    const std::optional<QString> unanswered = closeWindow(10ms);
    ASSERT_TRUE(unanswered);
    EXPECT_EQ(*unanswered, QStringLiteral("The RAWG API key may not have been saved: the keyring did not answer in "
                                          "time.\n\nEnter the missing ones again in API Settings."));
}

// The application told to exit while the quit waits (a second quit signal, the last
// window gone) ends every event loop at once, the wait's own included, and its timer
// is never served: the wait still ends at its own deadline, leaving the save named as
// under way.
TEST_F(QuitCredentialGuardTest, AnExitDuringTheWaitEndsItAtItsDeadline)
{
    keyring.holdSaves();
    credentials.save(CredentialStore::RawgAPIKey, QStringLiteral("never answered"));
    // Only the exit asked for here ends the application's loop.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QWidget window;
    new QuitCredentialGuard(window, credentials, 20ms);
    window.show();
    std::optional<bool> closed;
    QTimer::singleShot(0, &window, [&] {
        QTimer::singleShot(0, [] { QCoreApplication::exit(3); });
        closed = window.close();
    });
    EXPECT_EQ(QCoreApplication::exec(), 3);
    QGuiApplication::setQuitOnLastWindowClosed(true);
    EXPECT_EQ(closed, true);
    EXPECT_EQ(credentials.accountsBeingSaved(), QStringList{CredentialStore::RawgAPIKey});
}
