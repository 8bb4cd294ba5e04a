/*
 * Drives the API key sheet through its widgets as a user would, over the test environment's
 * in-memory credential store and fake server. The fixture's open() builds a fresh sheet, and its
 * widget helpers then find children by object name or visible text. The typing helpers select all,
 * type, and optionally move focus away so that an edit ends. Each test checks what the sheet shows
 * and what reaches the store, including held, refused or late-answered saves and saves that finish
 * after the sheet is gone. The connection-test cases route fake server answers and wait for the
 * status label to show an outcome.
 */
#include "services/service_test_support.h"

#include "services/credential_store.h"
#include "services/tracked_credential_store.h"
#include "sheets/api_key_sheet.h"
#include "sheets/connection_tests.h"
#include "support/hang_guard.h"
#include "support/url_catcher.h"
#include "widgets/sheet_style.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The path the Steam connection test requests on the fake server; one test routes answers to it.
const QString SteamTestPath = QStringLiteral("/ISteamWebAPIUtil/GetSupportedAPIList/v1/");

// The sheet over an in-memory credential store and the fake server.
class APIKeySheetTest : public ServiceTest
{
protected:
    // QPointer turns null once the sheet is deleted elsewhere, for example by Done, and deleting a
    // null pointer does nothing.
    ~APIKeySheetTest() override { delete sheet; }

    // Must run before any widget helper, because each helper searches the current sheet's
    // children.
    void open()
    {
        // Reopening drops the previous sheet, so each loop case starts from a sheet freshly loaded
        // from the store.
        delete sheet;
        // With no parent the sheet is a top-level window, which qWaitForWindowActive below needs.
        sheet = makeAPIKeySheet(nullptr, environment);
        sheet->show();
        // Focus, and with it the end of an edit, comes only to an active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(sheet.data(), HangGuardMs));
    }

    // Each field's object name is its account constant; the result is null when no such field
    // exists, which the load test asserts against.
    QLineEdit* field(const QString& account) const { return sheet->findChild<QLineEdit*>(account); }
    QPushButton* testButton(const char* section) const
    {
        // Object names join the section and a suffix, so "rawg" finds "rawgTestButton".
        return sheet->findChild<QPushButton*>(QString::fromLatin1(section) + "TestButton");
    }
    QLabel* testStatus(const char* section) const
    {
        return sheet->findChild<QLabel*>(QString::fromLatin1(section) + "TestStatus");
    }
    QLabel* note() const { return sheet->findChild<QLabel*>("keyringNote"); }
    QPushButton* doneButton() const
    {
        // The Done button is found by its visible text; nullptr if no button carries it.
        for (QPushButton* button : sheet->findChildren<QPushButton*>())
            if (button->text() == "Done")
                return button;
        return nullptr;
    }
    // The status colour is read from the WindowText role and compared with SheetStyle's colours.
    QColor color(QLabel* label) const { return label->palette().color(QPalette::WindowText); }

    // Replaces the field's text the way a user does: select all, then type, then move on.
    void enter(const QString& account, const QString& text)
    {
        type(account, text);
        // Taking focus away is one of the ways an edit ends, which is when the sheet saves.
        field(account)->clearFocus();
    }
    // The same, staying in the field.
    void type(const QString& account, const QString& text)
    {
        QLineEdit* edit = field(account);
        edit->setFocus();
        // Ctrl+A selects the whole text, so what is typed replaces the old value instead of adding
        // to it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // keyClicks with an empty string types nothing, so a Backspace deletes the selection
        // instead.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
    }

    // Waits for the section's test to show its outcome.
    QString testOutcome(const char* section)
    {
        QLabel* status = testStatus(section);
        // The label is hidden while a test runs, so becoming visible marks the outcome. After
        // HangGuardMs the expectation fails and the current text is returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return status->isVisible(); }, HangGuardMs));
        return status->text();
    }

    // A guarded pointer, so tests can wait for the sheet to delete itself and can delete it more
    // than once.
    QPointer<APIKeySheet> sheet;
};

TEST_F(APIKeySheetTest, ShowsTheStoredCredentialsMaskedAndWritesNothingOnLoad)
{
    // The surrounding spaces check that stored values are shown exactly as kept, not trimmed.
    credentials.set(CredentialStore::RawgAPIKey, " rawg key ");
    credentials.set(CredentialStore::IGDBClientID, "client-id");
    open();

    const QList<std::pair<QString, QString>> expected{{CredentialStore::RawgAPIKey, " rawg key "},
                                                      {CredentialStore::SteamAPIKey, ""},
                                                      {CredentialStore::IGDBClientID, "client-id"},
                                                      {CredentialStore::IGDBClientSecret, ""}};
    for (const auto& [account, value] : expected) {
        SCOPED_TRACE(account.toStdString());
        ASSERT_TRUE(field(account));
        EXPECT_EQ(field(account)->text(), value);
        EXPECT_EQ(field(account)->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(field(account)->isEnabled());
    }
    EXPECT_EQ(field(CredentialStore::SteamAPIKey)->placeholderText(), "Paste Key Here");
    EXPECT_EQ(field(CredentialStore::IGDBClientSecret)->placeholderText(), "Paste Client Secret Here");
    // Loading values into the fields must not write them back; any write would raise saveCount.
    EXPECT_EQ(credentials.saveCount(), 0);
    EXPECT_FALSE(note()->isVisible());
    EXPECT_EQ(sheet->size(), QSize(480, 560));
}

// A write may raise the keyring's password prompt: one per finished edit, never one per
// keystroke.
TEST_F(APIKeySheetTest, AKeyIsSavedWhenEditingItEnds)
{
    // Each case ends the edit a different way and checks that exactly one save follows.
    struct Case
    {
        const char* name;
        QString account;
        std::function<void()> endEditing;
    };
    const std::vector<Case> cases{
        {"Return", CredentialStore::RawgAPIKey,
         [&] { QTest::keyClick(field(CredentialStore::RawgAPIKey), Qt::Key_Return); }},
        {"focus leaving", CredentialStore::SteamAPIKey, [&] { field(CredentialStore::IGDBClientID)->setFocus(); }},
        {"the sheet closing", CredentialStore::IGDBClientSecret, [&] { QTest::mouseClick(doneButton(), Qt::LeftButton); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        // The store lives across the cases, so the count is compared with its value before this
        // case's typing.
        const int savesBefore = credentials.saveCount();
        type(c.account, "typed-key");
        // Typing alone must not save, since each save may raise a keyring prompt.
        EXPECT_EQ(credentials.saveCount(), savesBefore) << "nothing per keystroke";
        c.endEditing();
        EXPECT_EQ(credentials.saveCount(), savesBefore + 1);
        EXPECT_EQ(credentials.value(c.account), "typed-key");
    }
}

TEST_F(APIKeySheetTest, EveryEditIsStoredAsTypedAndReopeningShowsTheStore)
{
    credentials.set(CredentialStore::SteamAPIKey, "old-steam");
    open();

    enter(CredentialStore::RawgAPIKey, "  spaced  ");
    // An empty entry removes the credential instead of storing an empty string.
    enter(CredentialStore::SteamAPIKey, "");
    enter(CredentialStore::IGDBClientSecret, "secret");
    EXPECT_EQ(credentials.value(CredentialStore::RawgAPIKey), "  spaced  ");
    EXPECT_FALSE(credentials.contains(CredentialStore::SteamAPIKey)) << "clearing a field deletes the credential";
    EXPECT_EQ(credentials.value(CredentialStore::IGDBClientSecret), "secret");

    // Written straight into the store while the sheet is open, so the reopened sheet must show the
    // store's value and not the old sheet's fields.
    credentials.set(CredentialStore::IGDBClientID, "set-elsewhere");
    QTest::mouseClick(doneButton(), Qt::LeftButton);
    // Waits for the QPointer to go null, which shows that Done deleted the sheet and did not only
    // hide it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, HangGuardMs)) << "Done closes and deletes the sheet";

    open();
    EXPECT_EQ(field(CredentialStore::RawgAPIKey)->text(), "  spaced  ");
    EXPECT_EQ(field(CredentialStore::SteamAPIKey)->text(), "");
    EXPECT_EQ(field(CredentialStore::IGDBClientID)->text(), "set-elsewhere");
}

// A slow keyring: the window goes on taking edits, and the store still ends with the
// last value entered, also when the sheet goes before the saves are through.
TEST_F(APIKeySheetTest, SlowSavesKeepTheirOrderAndOutliveTheSheet)
{
    open();
    // Holds every save until released; the field must still take edits while writes are pending.
    credentials.holdSaves();
    enter(CredentialStore::RawgAPIKey, "ab");
    enter(CredentialStore::RawgAPIKey, "abc");
    enter(CredentialStore::RawgAPIKey, "abcd");
    EXPECT_EQ(field(CredentialStore::RawgAPIKey)->text(), "abcd");
    // Nothing is written while saves are held.
    EXPECT_FALSE(credentials.contains(CredentialStore::RawgAPIKey));
    // The queued saves finish newest first, yet the store must end with "abcd", so the order in
    // which saves complete must not decide the stored value.
    credentials.releaseSavesNewestFirst();
    EXPECT_EQ(credentials.value(CredentialStore::RawgAPIKey), "abcd");

    credentials.holdSaves();
    type(CredentialStore::SteamAPIKey, "steam-key");
    // The edit was never ended by focus; deleting the sheet must still lead to its save, which
    // completes once released.
    delete sheet;
    credentials.releaseSavesNewestFirst();
    EXPECT_EQ(credentials.value(CredentialStore::SteamAPIKey), "steam-key");
}

TEST_F(APIKeySheetTest, AnUnreachableKeyringIsSaidAndNoSaveIsLostSilently)
{
    credentials.set(CredentialStore::RawgAPIKey, "kept");
    // Every save now fails with this error, and the sheet also learns of it at opening.
    credentials.setUnavailable(CredentialStore::Error{"No keyring is available to keep the credential."});
    open();
    EXPECT_TRUE(note()->isVisible());
    // At opening the note names no field, only the keyring's reason.
    EXPECT_EQ(note()->text(), "Keys typed here can't be saved. No keyring is available to keep the credential.");
    EXPECT_EQ(note()->textFormat(), Qt::PlainText) << "the keyring's words are never read as markup";

    enter(CredentialStore::IGDBClientID, "client");
    // After a failed save the note names the field whose save failed.
    EXPECT_EQ(note()->text(), "The IGDB client ID was not saved. No keyring is available to keep the credential.");
    EXPECT_FALSE(credentials.contains(CredentialStore::IGDBClientID));
    // Checks that the typed value does not appear in quotes in the note.
    EXPECT_FALSE(note()->text().contains("client\"")) << "the value itself is never shown";

    // The keyring comes back: the next save of that field clears the note.
    credentials.setUnavailable(std::nullopt);
    enter(CredentialStore::IGDBClientID, "client-2");
    EXPECT_FALSE(note()->isVisible());
    EXPECT_EQ(credentials.value(CredentialStore::IGDBClientID), "client-2");
}

// A keyring prompt answered only after the store stopped waiting decides the save, and
// the note: it says what the keyring finally answered, not that it never did. The answer
// comes through the application's store in front of the keyring.
TEST_F(APIKeySheetTest, APromptAnsweredAfterTheTimeOutHasTheLastWord)
{
    // The sheet talks to the tracked store, which wraps the in-memory one, so late keyring answers
    // reach the sheet through the same path the application uses.
    TrackedCredentialStore application(credentials);
    environment.credentials = &application;
    const CredentialStore::Error timedOut{"The keyring did not answer in time."};
    const CredentialStore::Error cancelled{"The keyring was not unlocked."};
    struct Case
    {
        const char* name;
        QString account;
        QString noteStart; // what the note says of the account before the keyring's word
    };
    const Case cases[] = {
        {"the check at opening", CredentialStore::AvailabilityProbe, "Keys typed here can't be saved. "},
        {"a key typed", CredentialStore::RawgAPIKey, "The RAWG API key was not saved. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The availability probe stands for the check made at opening; a key case instead fails on
        // its own save.
        const bool checking = c.account == CredentialStore::AvailabilityProbe;
        // Only the opening-check case starts unavailable; the key case opens normally and fails on
        // the save a few lines below.
        credentials.setUnavailable(checking ? std::optional(timedOut) : std::nullopt);
        open();
        if (!checking) {
            credentials.setUnavailable(timedOut);
            enter(c.account, "typed");
        }
        EXPECT_EQ(note()->text(), c.noteStart + timedOut.message);

        // A late answer for the same account replaces the note's reason with the later one.
        credentials.answerLate(c.account, cancelled);
        EXPECT_EQ(note()->text(), c.noteStart + cancelled.message);
        // A late success clears the note altogether.
        credentials.answerLate(c.account, std::nullopt);
        EXPECT_FALSE(note()->isVisible());
    }
    // Closed, the sheet hears no more.
    delete sheet;
    // The sheet is gone; this late answer must reach nothing, and the test passes only if it does
    // not crash.
    credentials.answerLate(CredentialStore::RawgAPIKey, cancelled);
}

// A key the keyring refused to keep is not in the store to test: the outcome names the
// keyring, not the key.
TEST_F(APIKeySheetTest, TestingAKeyTheKeyringRefusedNamesTheKeyring)
{
    credentials.setUnavailable(CredentialStore::Error{"No keyring is available to keep the credential."});
    open();
    // The key is typed but the edit is not ended before the click.
    type(CredentialStore::RawgAPIKey, "typed");
    QTest::mouseClick(testButton("rawg"), Qt::LeftButton);
    EXPECT_EQ(testOutcome("rawg"), ConnectionTests::NotSaved + " No keyring is available to keep the credential.");
    // With no stored key there is nothing to send, so no request reaches the server.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(APIKeySheetTest, TestButtonsNeedTheirCredentialsUntrimmed)
{
    open();
    struct Case
    {
        const char* name;
        QString rawg, steam, clientID, secret;
        bool rawgEnabled, steamEnabled, igdbEnabled;
    };
    // The cases run one after another on the same sheet, and each one retypes all four fields.
    // Spaces alone enable a button, and IGDB needs both the ID and the secret.
    for (const Case& c : {Case{"all empty", "", "", "", "", false, false, false},
                          Case{"spaces count", " ", "  ", " ", " ", true, true, true},
                          Case{"client id alone", "", "", "id", "", false, false, false},
                          Case{"secret alone", "", "", "", "secret", false, false, false},
                          Case{"all set", "k", "s", "id", "secret", true, true, true}}) {
        SCOPED_TRACE(c.name);
        type(CredentialStore::RawgAPIKey, c.rawg);
        type(CredentialStore::SteamAPIKey, c.steam);
        type(CredentialStore::IGDBClientID, c.clientID);
        type(CredentialStore::IGDBClientSecret, c.secret);
        // Buttons follow the text as typed, even before any edit has ended.
        EXPECT_EQ(testButton("rawg")->isEnabled(), c.rawgEnabled);
        EXPECT_EQ(testButton("steam")->isEnabled(), c.steamEnabled);
        EXPECT_EQ(testButton("igdb")->isEnabled(), c.igdbEnabled);
    }
}

TEST_F(APIKeySheetTest, ATestShowsItsProgressThenItsOutcomeInColour)
{
    // Two answers for one path: the first click gets the JSON success, the second the 403.
    server.route(SteamTestPath, {FakeResponse::json("{}"), FakeResponse::text("Forbidden", 403)});
    open();
    type(CredentialStore::SteamAPIKey, "steam-key");
    QPushButton* button = testButton("steam");
    QLabel* status = testStatus("steam");

    QTest::mouseClick(button, Qt::LeftButton);
    // The button stays disabled for as long as its test runs.
    EXPECT_FALSE(button->isEnabled()) << "one test at a time";
    EXPECT_TRUE(button->text().isEmpty()) << "the busy indicator stands in for the label";
    EXPECT_EQ(testOutcome("steam"), ConnectionTests::Success);
    EXPECT_EQ(color(status), SheetStyle::green(sheet->palette()));
    EXPECT_EQ(button->text(), "Test Steam Connection");
    EXPECT_TRUE(button->isEnabled());

    QTest::mouseClick(button, Qt::LeftButton);
    // Starting a new test hides the previous outcome before the new one arrives.
    EXPECT_FALSE(status->isVisible()) << "the last outcome is cleared when a test starts";
    EXPECT_EQ(testOutcome("steam"), ConnectionTests::SteamFailed);
    EXPECT_EQ(color(status), SheetStyle::red(sheet->palette()));
}

// The RAWG test reads the key from the store, so it waits for the key typed last to be
// saved there.
TEST_F(APIKeySheetTest, RAWGTestUsesTheKeyTypedLast)
{
    server.route("/api/games", FakeResponse::json(R"({"results": [{"id": 1, "name": "Mario"}]})"));
    open();
    credentials.holdSaves();
    // keyClicks types without ending the edit, and the save is held when the test starts.
    QTest::keyClicks(field(CredentialStore::RawgAPIKey), "key");
    QTest::mouseClick(testButton("rawg"), Qt::LeftButton);
    // The outcome only arrives after the held save lands, and the request carries "key", so the
    // test waits for the stored key instead of reading an older value.
    credentials.releaseSavesNewestFirst();
    EXPECT_EQ(testOutcome("rawg"), ConnectionTests::Success);
    EXPECT_EQ(server.requests("/api/games").last().query.queryItemValue("key"), "key");
}

// The test's request completes after the sheet has gone, and a refusal still reaches
// the request monitor like any lookup's.
TEST_F(APIKeySheetTest, ATestStillRunningAtCloseLeavesTheSheetAlone)
{
    // A 429 answer is what raises the monitor's rate-limit warning.
    server.route("/api/games", FakeResponse::json("{}", 429));
    credentials.set(CredentialStore::RawgAPIKey, "rawg-key");
    open();
    QTest::mouseClick(testButton("rawg"), Qt::LeftButton);
    // The request is still running when the sheet goes; its refusal must still reach the monitor.
    delete sheet;
    EXPECT_TRUE(QTest::qWaitFor([&] { return monitor.rateLimitWarning().has_value(); }, HangGuardMs));
}

TEST_F(APIKeySheetTest, HelpLinksOpenTheCredentialPages)
{
    // Collects the URLs the sheet asks to open instead of launching them.
    UrlCatcher catcher;
    open();
    QStringList tips;
    // The help links are the sheet's tool buttons; their tooltips and URLs are compared in the
    // order findChildren returns them.
    for (QToolButton* link : sheet->findChildren<QToolButton*>()) {
        tips << link->toolTip();
        QTest::mouseClick(link, Qt::LeftButton);
    }
    EXPECT_EQ(tips, (QStringList{"Open RAWG API Key Portal", "Open Steam Web API Key Portal", "Open Twitch Developer Console"}));
    EXPECT_EQ(catcher.opened, (QList<QUrl>{QUrl("https://rawg.io/apidocs"), QUrl("https://steamcommunity.com/dev/apikey"),
                                           QUrl("https://dev.twitch.tv/console")}));
}

// A larger system font widens the entry labels: their shared column grows with the widest,
// so none is cut ("Steam Web AP") and the fields stay in line.
TEST_F(APIKeySheetTest, EntryLabelsShowWholeAndInLineAtALargerFont)
{
    // Puts the application font back when the test ends, so later tests see the usual font.
    struct FontRestorer
    {
        QFont usual = QApplication::font();
        ~FontRestorer() { QApplication::setFont(usual); }
    } restorer;
    QFont large = restorer.usual;
    large.setPixelSize(22);
    QApplication::setFont(large);
    open();
    QSet<int> fieldLefts;
    int labels = 0;
    for (QLabel* label : sheet->findChildren<QLabel*>()) {
        // Only entry labels have a buddy field; other labels are skipped.
        if (!label->buddy())
            continue;
        ++labels;
        // A width below the size hint would mean the label's text is cut.
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        // Each field's left edge in sheet coordinates; one distinct value means all four fields
        // line up.
        fieldLefts << label->buddy()->mapTo(sheet.data(), QPoint()).x();
    }
    EXPECT_EQ(labels, 4);
    EXPECT_EQ(fieldLefts.size(), 1);
}

} // namespace
