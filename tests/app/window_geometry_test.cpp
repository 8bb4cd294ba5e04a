#include "app/window_geometry.h"

#include "support/temp_dir.h"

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

TEST_F(WindowGeometryTest, TheFirstWindowCoversTheAvailableArea)
{
    QWidget window;
    window.resize(2400, 1600); // what a fixed size at scale 2 asked for
    new WindowGeometryKeeper(window, settings);
    EXPECT_EQ(window.geometry(), available());
}

TEST_F(WindowGeometryTest, ALaterWindowComesBackWhereItWasLeft)
{
    const QRect left(available().topLeft() + QPoint(30, 20), QSize(320, 240));
    {
        QWidget window;
        new WindowGeometryKeeper(window, settings);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.setGeometry(left);
        window.close();
    }
    QWidget window;
    new WindowGeometryKeeper(window, settings);
    EXPECT_EQ(window.geometry(), left);
}

// A window left larger than today's screen, or beyond its edge, is moved and shrunk
// into it, keeping what size fits.
TEST_F(WindowGeometryTest, ARestoredWindowIsClampedToASmallerScreen)
{
    const QRect screen = available();
    struct Case
    {
        const char* name;
        QRect saved;
        QSize expected;
    };
    const Case cases[] = {
        {"larger than the screen", QRect(screen.topLeft() + QPoint(100, 100), screen.size() * 2), screen.size()},
        {"past the right edge", QRect(screen.right() - 100, screen.top() + 10, 300, 200), QSize(300, 200)},
    };
    for (const Case& c : cases) {
        settings.setValue(WindowGeometryKeeper::SettingsKey, savedAt(c.saved));
        QWidget window;
        new WindowGeometryKeeper(window, settings);
        EXPECT_EQ(window.size(), c.expected) << c.name;
        EXPECT_TRUE(screen.contains(window.geometry())) << c.name;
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
