/*
 * Tests ModalPresenter, which opens, closes and forgets dialogs as flags in ContentViewState
 * change, making each dialog with the factory registered for its Modal kind and parenting it to a
 * QMainWindow. Closing a dialog resets its flag, and resetting the flag closes the dialog without
 * an answer. Closed dialogs are deleted later, so tests send posted deferred deletes before
 * checking that a QPointer went null. The tests also drive the real rename, new-column and
 * duplicates alerts by typing and clicking their buttons, and check the state and library that
 * result.
 */
#include "board/column_commands.h"
#include "mainwindow/add_game_trigger.h"
#include "mainwindow/column_alerts.h"
#include "mainwindow/duplicates_alert.h"
#include "mainwindow/modal_presenter.h"
#include "transfer/duplicate_import.h"
#include "window_state_fixture.h"

#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Delivers pending deleteLater requests, so closed dialogs are really destroyed before a QPointer
// is checked.
void processDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Compares the text without '&' mnemonic markers; gives null when no button matches.
QPushButton* buttonNamed(QDialog* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text().remove(QLatin1Char('&')) == text)
            return button;
    return nullptr;
}

class ModalPresenterTest : public WindowStateTest
{
protected:
    // The base SetUp has to run first, because it creates the state the presenter is built on.
    void SetUp() override
    {
        WindowStateTest::SetUp();
        presenter = std::make_unique<ModalPresenter>(*state, &window);
    }

    // A sheet that remembers the column the add-game sheet was opened for.
    ModalPresenter::Factory fakeSheet(QSize size = {300, 200})
    {
        // Records the target column at the moment the sheet is made, so a test can tell which
        // column each sheet was opened for.
        return [this, size](QWidget* parent, ContentViewState& state) {
            madeFor << state.targetColumn();
            auto* sheet = new QDialog(parent);
            sheet->resize(size);
            return sheet;
        };
    }

    // Declared before the presenter, so the presenter is destroyed before the window that parents
    // its dialogs.
    QMainWindow window;
    std::unique_ptr<ModalPresenter> presenter;
    QList<BoardColumn*> madeFor;
};

// Records the answers it is given.
class FakeImport : public DuplicateImport
{
public:
    // Each answer is recorded as one word, so a test can see exactly which calls were made and in
    // what order.
    void importSkippingDuplicates() override { answers << QStringLiteral("skip"); }
    void importAllPending() override { answers << QStringLiteral("all"); }
    void cancelPendingImport() override { answers << QStringLiteral("cancel"); }

    QStringList answers;
};

} // namespace

// Each case makes columns at the given positions: the target is the column at the lowest position,
// the first made on a tie, and none with no columns.
TEST_F(ModalPresenterTest, TriggerAddGameOpensTheSheetForTheFirstColumnByPosition)
{
    presenter->registerFactory(Modal::AddGameSheet, fakeSheet());
    const struct
    {
        const char* name;
        QList<qint64> orders;
        int expected; // index into the columns as made; -1 for none
    } cases[] = {
        {"positions 2, 0, 1", {2, 0, 1}, 1},
        {"two at position 0", {0, 0}, 0},
        {"no columns", {}, -1},
    };
    // Columns are removed at the end of each case, so the next case starts with none.
    for (const auto& test : cases) {
        QList<BoardColumn*> columns;
        for (qint64 order : test.orders)
            columns << addColumn(*context, QStringLiteral("Column %1").arg(columns.size()), order);
        endTurn();
        madeFor.clear();

        // The call does its work in two steps; the target is set only after events are processed.
        handleTriggerAddGame(*state);
        EXPECT_EQ(state->targetColumn(), nullptr) << test.name; // the second step waits a turn
        QCoreApplication::processEvents();
        BoardColumn* expected = test.expected < 0 ? nullptr : columns[test.expected];
        EXPECT_EQ(state->targetColumn(), expected) << test.name;
        // Counted and read rather than compared: Qt 6.4 compares an emptied list with a new
        // empty one by a memcmp of a null pointer.
        EXPECT_EQ(madeFor.size(), expected ? 1 : 0) << test.name;
        EXPECT_EQ(madeFor.value(0), expected) << test.name;

        // Closing the sheet clears the target.
        if (QDialog* sheet = presenter->dialog(Modal::AddGameSheet)) {
            EXPECT_TRUE(sheet->isVisible());
            sheet->reject();
        }
        EXPECT_EQ(state->targetColumn(), nullptr) << test.name;
        EXPECT_EQ(presenter->dialog(Modal::AddGameSheet), nullptr) << test.name;
        for (BoardColumn* column : columns)
            context->remove(column);
        endTurn();
    }
}

// A sheet already open for the third column is closed and a new one is made for the first.
TEST_F(ModalPresenterTest, TriggerAddGameWhileTheSheetIsOpenReopensItForTheFirstColumn)
{
    presenter->registerFactory(Modal::AddGameSheet, fakeSheet());
    BoardColumn* first = addColumn(*context, QStringLiteral("Backlog"), 0);
    addColumn(*context, QStringLiteral("Playing"), 1);
    BoardColumn* third = addColumn(*context, QStringLiteral("Completed"), 2);
    endTurn();
    state->setTargetColumn(third);
    QPointer<QDialog> thirdSheet = presenter->dialog(Modal::AddGameSheet);
    ASSERT_TRUE(thirdSheet);

    handleTriggerAddGame(*state);
    // The old sheet is hidden at once, but destroyed only when events and deletions are processed.
    EXPECT_FALSE(thirdSheet->isVisible());
    QCoreApplication::processEvents();
    processDeletions();
    EXPECT_FALSE(thirdSheet);
    EXPECT_EQ(state->targetColumn(), first);
    // Two sheets were made in turn: for the third column, then for the first.
    EXPECT_EQ(madeFor, (QList<BoardColumn*>{third, first}));
    ASSERT_TRUE(presenter->dialog(Modal::AddGameSheet));
    EXPECT_TRUE(presenter->dialog(Modal::AddGameSheet)->isVisible());
}

TEST_F(ModalPresenterTest, ASheetFollowsItsFlagAndClosingItResetsTheFlag)
{
    // Nothing can show it yet: the flag goes back at once.
    state->setShowingHelpSheet(true);
    // With no factory registered, setting the flag does nothing and the flag drops back.
    EXPECT_FALSE(state->isShowingHelpSheet());
    EXPECT_EQ(presenter->dialog(Modal::HelpSheet), nullptr);

    presenter->registerFactory(Modal::HelpSheet, fakeSheet());
    state->setShowingHelpSheet(true);
    QPointer<QDialog> sheet = presenter->dialog(Modal::HelpSheet);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    // Sheets open window-modal over the main window.
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->parentWidget(), &window);

    // Accepting a sheet resets its flag; the sheet itself goes only once deletions are processed.
    sheet->accept();
    EXPECT_FALSE(state->isShowingHelpSheet());
    processDeletions();
    EXPECT_FALSE(sheet);

    // The state closing it gives no answer.
    state->setShowingHelpSheet(true);
    sheet = presenter->dialog(Modal::HelpSheet);
    ASSERT_TRUE(sheet);
    QSignalSpy answered(sheet.data(), &QDialog::finished);
    // Closing by clearing the flag hides the sheet without emitting finished.
    state->setShowingHelpSheet(false);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(answered.count(), 0);
    processDeletions();
    EXPECT_FALSE(sheet);
}

TEST_F(ModalPresenterTest, TheHistorySheetShowsOnlyInFunModeAndTheRankingSheetIsFramed)
{
    presenter->registerFactory(Modal::HistorySheet, fakeSheet());
    presenter->registerFactory(Modal::RankingSheet, fakeSheet({800, 300}));

    state->setFunEnabled(false);
    // While fun mode is off, the flag stays set but no sheet is made; it opens as soon as fun mode
    // is turned on.
    state->setShowingHistorySheet(true); // as the start-up does
    EXPECT_EQ(presenter->dialog(Modal::HistorySheet), nullptr);
    EXPECT_TRUE(state->isShowingHistorySheet());
    state->setFunEnabled(true);
    ASSERT_TRUE(presenter->dialog(Modal::HistorySheet));
    // Turning fun off removes the sheet but keeps the flag, so turning fun on again reopens it.
    state->setFunEnabled(false);
    EXPECT_EQ(presenter->dialog(Modal::HistorySheet), nullptr);
    EXPECT_TRUE(state->isShowingHistorySheet());
    state->setFunEnabled(true);
    ASSERT_TRUE(presenter->dialog(Modal::HistorySheet));
    presenter->dialog(Modal::HistorySheet)->reject();
    EXPECT_FALSE(state->isShowingHistorySheet());

    // The reorder flag drives the ranking sheet, which is given a fixed 450 by 550 size whatever
    // size the factory gives it.
    state->setShowingReorderSheet(true);
    QDialog* ranking = presenter->dialog(Modal::RankingSheet);
    ASSERT_TRUE(ranking);
    EXPECT_EQ(ranking->size(), QSize(450, 550));
    EXPECT_EQ(ranking->minimumSize(), ranking->maximumSize());
}

// Cases run in order on one column: spaces are kept, an empty name is accepted, and Cancel keeps
// the empty name left by the case before.
TEST_F(ModalPresenterTest, TheRenameAlertRenamesWithTheTextAsTyped)
{
    presenter->registerFactory(Modal::RenameColumnAlert, makeRenameColumnAlert);
    BoardColumn* column = addColumn(*context, QStringLiteral("Backlog"));
    endTurn();

    const struct
    {
        QString typed;
        QString button;
        QString name;
    } cases[] = {
        {QStringLiteral("  Later "), QStringLiteral("Rename"), QStringLiteral("  Later ")},
        {QString(), QStringLiteral("Rename"), QString()},
        {QStringLiteral("Ignored"), QStringLiteral("Cancel"), QString()},
    };
    for (const auto& test : cases) {
        beginRenameColumn(*state, *column);
        auto* alert = qobject_cast<QInputDialog*>(presenter->dialog(Modal::RenameColumnAlert));
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->labelText(), QStringLiteral("Rename Column"));
        auto* field = alert->findChild<QLineEdit*>();
        EXPECT_EQ(field->placeholderText(), QStringLiteral("Name"));
        // The field opens holding the column's current name.
        EXPECT_EQ(field->text(), column->name());

        // The prefilled name is cleared before typing, so the field holds only the typed text.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, test.typed);
        // The state's rename input follows the field as each key is typed.
        EXPECT_EQ(state->renameInput(), test.typed);
        ASSERT_TRUE(buttonNamed(alert, test.button));
        buttonNamed(alert, test.button)->click();
        EXPECT_EQ(column->name(), test.name) << test.typed.toStdString();
        EXPECT_FALSE(state->isShowingRenameAlert());
        // The alert is destroyed before the next case opens a new one.
        processDeletions();
    }
}

TEST_F(ModalPresenterTest, TheNewColumnAlertCreatesTheColumnOrForgetsTheName)
{
    presenter->registerFactory(Modal::NewColumnAlert, makeNewColumnAlert);
    // Opens the alert and types the name; the state's new column name follows the field as the
    // text is typed.
    const auto openAlert = [&](const QString& typed) {
        state->setShowingAddColumnAlert(true);
        auto* alert = qobject_cast<QInputDialog*>(presenter->dialog(Modal::NewColumnAlert));
        EXPECT_TRUE(alert);
        EXPECT_EQ(alert->labelText(), QStringLiteral("New Column Name"));
        EXPECT_EQ(alert->findChild<QLineEdit*>()->placeholderText(), QStringLiteral("Name"));
        QTest::keyClicks(alert->findChild<QLineEdit*>(), typed);
        EXPECT_EQ(state->newColumnName(), typed);
        return alert;
    };

    // Cancel creates no column and forgets the typed name.
    buttonNamed(openAlert(QStringLiteral("Draft")), QStringLiteral("Cancel"))->click();
    EXPECT_TRUE(context->columns().isEmpty());
    EXPECT_EQ(state->newColumnName(), QString());
    EXPECT_FALSE(state->isShowingAddColumnAlert());
    processDeletions();

    // Create makes one column with the typed name and then clears that name.
    buttonNamed(openAlert(QStringLiteral("Wish List")), QStringLiteral("Create"))->click();
    ASSERT_EQ(context->columns().size(), 1);
    EXPECT_EQ(context->columns().constFirst()->name(), QStringLiteral("Wish List"));
    EXPECT_EQ(state->newColumnName(), QString());
    EXPECT_FALSE(state->isShowingAddColumnAlert());
}

// A name after a Thai word, where Qt's own field steps into an emoji by halves: Left from
// the end goes before the emoji whole, and the name created keeps it.
TEST_F(ModalPresenterTest, TheNewColumnAlertsFieldKeepsCharactersWhole)
{
    presenter->registerFactory(Modal::NewColumnAlert, makeNewColumnAlert);
    state->setShowingAddColumnAlert(true);
    auto* alert = qobject_cast<QInputDialog*>(presenter->dialog(Modal::NewColumnAlert));
    ASSERT_TRUE(alert);
    auto* field = alert->findChild<QLineEdit*>();
    // The emoji lies outside the Basic Multilingual Plane, so it is two UTF-16 units; the field
    // must treat it as one character.
    field->insert(QStringLiteral("\u0E20\u0E32\u0E29\u0E32 \U0001F600"));
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Left);
    // The x lands between the space and the emoji, not between the two halves of the emoji.
    QTest::keyClick(field, Qt::Key_X);
    buttonNamed(alert, QStringLiteral("Create"))->click();
    ASSERT_EQ(context->columns().size(), 1);
    EXPECT_EQ(context->columns().constFirst()->name(), QStringLiteral("\u0E20\u0E32\u0E29\u0E32 x\U0001F600"));
}

// Each button, and Escape, must reach the import as exactly one call.
TEST_F(ModalPresenterTest, DuplicatesFoundGivesEachAnswerToTheImport)
{
    FakeImport import;
    presenter->registerFactory(Modal::DuplicatesAlert, [&import](QWidget* parent, ContentViewState&) {
        return makeDuplicatesAlert(parent, import);
    });

    const struct
    {
        QString answer; // a button, or "Escape"
        QString given;
    } cases[] = {
        {QStringLiteral("Skip Duplicates"), QStringLiteral("skip")},
        {QStringLiteral("Import All"), QStringLiteral("all")},
        {QStringLiteral("Cancel"), QStringLiteral("cancel")},
        {QStringLiteral("Escape"), QStringLiteral("cancel")},
    };
    for (const auto& test : cases) {
        import.answers.clear();
        state->setShowingDuplicateAlert(true);
        auto* alert = qobject_cast<QMessageBox*>(presenter->dialog(Modal::DuplicatesAlert));
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->text(), QStringLiteral("Duplicates Found"));
        EXPECT_EQ(alert->informativeText(), QStringLiteral("Some games in this import are already on your board. "
                                                           "Would you like to skip the duplicates?"));
        // Skip Duplicates is the default button, so Enter would choose it.
        EXPECT_EQ(alert->defaultButton(), buttonNamed(alert, QStringLiteral("Skip Duplicates")));
        if (test.answer == QStringLiteral("Escape"))
            QTest::keyClick(alert, Qt::Key_Escape);
        else
            buttonNamed(alert, test.answer)->click();

        // Escape gives the same answer as Cancel.
        EXPECT_EQ(import.answers, QStringList{test.given}) << test.answer.toStdString();
        // Every answer also resets the flag.
        EXPECT_FALSE(state->isShowingDuplicateAlert()) << test.answer.toStdString();
        processDeletions();
    }
}
