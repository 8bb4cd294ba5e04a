#include "app/window_geometry.h"

#include "support/hang_guard.h"
#include "support/temp_dir.h"
#include "widgets/window_room.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class WindowGeometryTest : public ::testing::Test
{
protected:
    QRect available() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // Where the window's frame reaches, title bar and all.
    static QRect framed(const QWidget& window, const QRect& client)
    {
        return client.marginsAdded(windowFrameMargins(window));
    }

    // The geometry bytes of a window that stood at `rect`, as a larger screen saved them.
    QByteArray savedAt(const QRect& rect)
    {
        QWidget window;
        window.setGeometry(rect);
        return window.saveGeometry();
    }

    TempDir dir;
    QSettings settings{dir.filePath(QStringLiteral("Brindlemoor.conf")), QSettings::IniFormat};
};

// The window manager fits a maximised window, frame and all, to the screen; restored,
// the window keeps what of its own size fits with its frame, centred.
TEST_F(WindowGeometryTest, TheFirstWindowOpensMaximisedWithItsFrameOnScreen)
{
    const QSize roomy(600, 400);
    for (const QSize own : {QSize(2400, 1600) /* a fixed size at scale 2 */, roomy}) {
        QWidget window;
        window.resize(own);
        new WindowGeometryKeeper(window, settings);
        EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
        const QRect normal = window.normalGeometry();
        ASSERT_GT(windowFrameMargins(window).top(), 0) << "a title bar";
        EXPECT_TRUE(available().contains(framed(window, normal))) << normal.width() << "x" << normal.height();
        EXPECT_LE((framed(window, normal).center() - available().center()).manhattanLength(), 2);
        if (own == roomy) {
            EXPECT_EQ(normal.size(), roomy);
        }

        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, HangGuardMs));
        EXPECT_TRUE(available().contains(window.frameGeometry()));
        EXPECT_EQ(window.normalGeometry(), normal);
    }
}

TEST_F(WindowGeometryTest, ALaterWindowComesBackWhereItWasLeft)
{
    const QRect left(available().topLeft() + QPoint(30, 40), QSize(320, 240));
    settings.setValue(WindowGeometryKeeper::SettingsKey, savedAt(QRect(left.topLeft() + QPoint(50, 50), left.size())));
    {
        QWidget window;
        new WindowGeometryKeeper(window, settings);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, HangGuardMs));
        window.setGeometry(left);
        window.close();
    }
    QWidget window;
    new WindowGeometryKeeper(window, settings);
    EXPECT_EQ(window.geometry(), left);
    EXPECT_FALSE(window.windowState() & Qt::WindowMaximized);
}

// A window left larger than today's screen, or beyond its edge, or with its title bar
// above the top, is moved and shrunk into it with its frame, keeping what size fits.
TEST_F(WindowGeometryTest, ARestoredWindowIsClampedToASmallerScreenWithItsFrame)
{
    const QRect screen = available();
    struct Case
    {
        const char* name;
        QRect saved;
        QSize expected; // empty: as large as the screen less the frame
    };
    const Case cases[] = {
        {"larger than the screen", QRect(screen.topLeft() + QPoint(100, 100), screen.size() * 2), {}},
        {"as large as the screen", screen, {}},
        {"past the right edge", QRect(screen.right() - 100, screen.top() + 10, 300, 200), QSize(300, 200)},
        {"at the top edge", QRect(screen.left() + 50, screen.top(), 300, 200), QSize(300, 200)},
    };
    for (const Case& c : cases) {
        settings.setValue(WindowGeometryKeeper::SettingsKey, savedAt(c.saved));
        QWidget window;
        new WindowGeometryKeeper(window, settings);
        const QSize expected =
            c.expected.isEmpty() ? screen.marginsRemoved(windowFrameMargins(window)).size() : c.expected;
        EXPECT_EQ(window.size(), expected) << c.name;
        EXPECT_TRUE(screen.contains(framed(window, window.geometry()))) << c.name;
    }
}

TEST(FittedInto, MovesThenShrinksOnlyWhatDoesNotFit)
{
    const QRect area(0, 25, 1600, 975);
    EXPECT_EQ(fittedInto(QRect(10, 40, 800, 600), area), QRect(10, 40, 800, 600));
    EXPECT_EQ(fittedInto(QRect(-50, 0, 800, 600), area), QRect(0, 25, 800, 600));
    EXPECT_EQ(fittedInto(QRect(1000, 900, 800, 600), area), QRect(800, 400, 800, 600));
    EXPECT_EQ(fittedInto(QRect(0, 0, 2400, 1600), area), area);
}

} // namespace
