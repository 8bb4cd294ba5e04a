/*
 * Checks KonamiKeyMonitor against real key events in a shown window. The fixture builds a
 * KonamiShow on the test clock and a monitor over it and a token buffer. It then lays out a plain
 * focusable widget and four text editors in a KeyWindow that notes the keys reaching it. Tests
 * send keys to the window handle and move the focus between children. They then check what the
 * buffer recorded, whether a march runs and which keys reached the window.
 */
#include "extras/konami_code.h"
#include "extras/konami_key_monitor.h"
#include "extras/konami_show.h"
#include "mainwindow/window_state_fixture.h"
#include "support/hang_guard.h"
#include "support/test_clock.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

namespace {

// A window that notes every key press that reaches it, but for the modifier keys.
class KeyWindow : public QWidget
{
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Modifier keys are left out, so the expected lists hold whether or not QTest sends
        // modifier presses as events of their own.
        if (!QList<int>{Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta}.contains(event->key()))
            keys << event->key();
        // Accepting ends the event's propagation here.
        event->accept();
    }
};

// Takes the focus and lets every key go on to its parent, as most of the board does.
class PassingWidget : public QWidget
{
public:
    // StrongFocus lets it take the focus; as a plain QWidget it ignores key presses, so they go on
    // to the window.
    PassingWidget() { setFocusPolicy(Qt::StrongFocus); }
};

struct Key
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

const QList<Key> Sequence = {{Qt::Key_Up},   {Qt::Key_Up},    {Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Left},
                             {Qt::Key_Right}, {Qt::Key_Left}, {Qt::Key_Right}, {Qt::Key_B},   {Qt::Key_A}};

class KonamiKeyMonitorTest : public WindowStateTest
{
protected:
    void SetUp() override
    {
        // The base SetUp creates state, which the show needs.
        WindowStateTest::SetUp();
        // The monitor holds the show, so the show is made first; declared after clock and buffer,
        // both pointers are destroyed before them.
        show = std::make_unique<KonamiShow>(*state, clock);
        monitor = std::make_unique<KonamiKeyMonitor>(*show, buffer);

        // The layout makes the window the parent of each child, so the window deletes the raw
        // pointers below.
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* child : QList<QWidget*>{passing, lineEdit, textEdit, plainTextEdit, spinBox})
            layout->addWidget(child);
        window.show();
        window.activateWindow();
        // Keys only reach the window once it is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, HangGuardMs));
        focus(passing);
    }

    void focus(QWidget* widget)
    {
        widget->setFocus();
        // The focus may change only after events are processed, so the test waits for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == widget; }, HangGuardMs));
    }

    // Presses the keys as the window system delivers them: to the window first.
    void press(const QList<Key>& keys)
    {
        for (const Key& key : keys)
            QTest::keyClick(window.windowHandle(), key.key, key.modifiers);
    }

    TestClock clock;
    KonamiKeyBuffer buffer;
    std::unique_ptr<KonamiShow> show;
    std::unique_ptr<KonamiKeyMonitor> monitor;

    KeyWindow window;
    PassingWidget* passing = new PassingWidget;
    QLineEdit* lineEdit = new QLineEdit;
    QTextEdit* textEdit = new QTextEdit;
    QPlainTextEdit* plainTextEdit = new QPlainTextEdit;
    QSpinBox* spinBox = new QSpinBox;
};

} // namespace

TEST_F(KonamiKeyMonitorTest, TheSequenceWithShiftAndModifiedArrowsStartsTheMarchAndEveryKeyGoesOn)
{
    // X gives no token, while Up with Ctrl and Down with Alt still count, so nine tokens stand
    // before the last A.
    press({{Qt::Key_Up, Qt::ShiftModifier}, {Qt::Key_Up, Qt::ControlModifier}, {Qt::Key_X}, {Qt::Key_Down},
           {Qt::Key_Down, Qt::AltModifier}, {Qt::Key_Left}, {Qt::Key_Right}, {Qt::Key_Left}, {Qt::Key_Right},
           {Qt::Key_B, Qt::ShiftModifier}});
    // Each press counted once, although it went on from the focus widget to the window.
    EXPECT_EQ(buffer.tokens().size(), 9);
    EXPECT_FALSE(state->isKonamiActive());
    press({{Qt::Key_A, Qt::ShiftModifier}});
    EXPECT_TRUE(state->isKonamiActive());
    EXPECT_EQ(state->marchingFlock().size(), 6);
    EXPECT_TRUE(buffer.tokens().isEmpty());
    // Every press, X included, still reaches the window: the monitor records keys without
    // consuming them.
    EXPECT_EQ(window.keys, (QList<int>{Qt::Key_Up, Qt::Key_Up, Qt::Key_X, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left,
                                       Qt::Key_Right, Qt::Key_Left, Qt::Key_Right, Qt::Key_B, Qt::Key_A}));
}

TEST_F(KonamiKeyMonitorTest, KeysTypedIntoTextOrWithFunModeOffRecordNothing)
{
    // Text editors keep the keys. The line edit ends with "ba" from the B and A, showing the keys
    // reached it while the buffer stayed empty.
    for (QWidget* editor : QList<QWidget*>{lineEdit, textEdit, plainTextEdit, spinBox}) {
        SCOPED_TRACE(editor->metaObject()->className());
        focus(editor);
        press(Sequence);
        EXPECT_TRUE(buffer.tokens().isEmpty());
        EXPECT_FALSE(state->isKonamiActive());
    }
    EXPECT_EQ(lineEdit->text(), QStringLiteral("ba"));

    focus(passing);
    // With Fun Mode off, the same sequence on the passing widget records nothing.
    state->setFunEnabled(false);
    press(Sequence);
    EXPECT_TRUE(buffer.tokens().isEmpty());
    EXPECT_FALSE(state->isKonamiActive());
}

TEST_F(KonamiKeyMonitorTest, EscapeEndsAMarchAndGoesNoFurtherButOtherwiseReachesTheWindow)
{
    // Without a march, Escape goes on to the window; during one, it ends the march and is
    // consumed.
    press({{Qt::Key_Escape}});
    EXPECT_EQ(window.keys, QList<int>{Qt::Key_Escape});

    press(Sequence);
    ASSERT_TRUE(state->isKonamiActive());
    window.keys.clear();
    press({{Qt::Key_Escape}});
    EXPECT_FALSE(state->isKonamiActive());
    EXPECT_TRUE(state->marchingFlock().isEmpty());
    EXPECT_TRUE(window.keys.isEmpty());

    // Escape is heard even with Fun Mode turned off during the march.
    press(Sequence);
    // Fun Mode is switched off after the march has started, so Escape must still end it.
    state->setFunEnabled(false);
    press({{Qt::Key_Escape}});
    EXPECT_FALSE(state->isKonamiActive());
}

TEST_F(KonamiKeyMonitorTest, ARemovedMonitorHearsNothing)
{
    // Destroying the monitor must stop it from hearing keys.
    monitor.reset();
    press(Sequence);
    EXPECT_TRUE(buffer.tokens().isEmpty());
    EXPECT_FALSE(state->isKonamiActive());
}

// A sheet over the window has the keys: the sequence typed there starts nothing behind
// it, and Escape closes the sheet, also while a march runs.
TEST_F(KonamiKeyMonitorTest, KeysTypedInASheetStartNothingAndEscapeClosesTheSheet)
{
    QDialog sheet(&window);
    // Window-modal, so the sheet blocks input to the window behind it.
    sheet.setWindowModality(Qt::WindowModal);
    const auto openSheet = [&] {
        sheet.show();
        sheet.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet, HangGuardMs));
    };
    const auto pressInSheet = [&](const QList<Key>& keys) {
        for (const Key& key : keys)
            QTest::keyClick(sheet.windowHandle(), key.key, key.modifiers);
    };

    openSheet();
    pressInSheet(Sequence);
    EXPECT_TRUE(buffer.tokens().isEmpty());
    EXPECT_FALSE(state->isKonamiActive());
    pressInSheet({{Qt::Key_Escape}});
    EXPECT_FALSE(sheet.isVisible());

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, HangGuardMs));
    press(Sequence);
    ASSERT_TRUE(state->isKonamiActive());
    openSheet();
    pressInSheet({{Qt::Key_Escape}});
    EXPECT_FALSE(sheet.isVisible());
    // Escape in the sheet only closes the sheet; the march keeps running.
    EXPECT_TRUE(state->isKonamiActive());
}
