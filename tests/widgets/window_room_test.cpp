#include "widgets/window_room.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A sheet made for 480 x 800, like the history sheet: a body laid out above its Done
// button, which needs `bodyHeight` at the least, and a badge it places by hand over its
// top-right corner.
struct TallSheet
{
    static constexpr QSize Size{480, 800};

    explicit TallSheet(int bodyHeight = 700)
    {
        dialog.setFixedSize(Size);
        auto* layout = new QVBoxLayout(&dialog);
        auto* body = new QLabel(QStringLiteral("body"), &dialog);
        body->setMinimumHeight(bodyHeight);
        layout->addWidget(body);
        layout->addWidget(done);
        QObject::connect(done, &QPushButton::clicked, &dialog, &QDialog::accept);
        badge->setGeometry(440, 8, 32, 32);
    }

    QScrollArea* scrollArea() const { return dialog.findChild<QScrollArea*>(); }

    QDialog dialog;
    QPushButton* done = new QPushButton(QStringLiteral("Done"), &dialog);
    QLabel* badge = new QLabel(QStringLiteral("!"), &dialog);
};

// Shows the window with every window fitted into `room`.
void showIn(QWidget& window, const QRect& room)
{
    WindowShowWatcher fitter([room](QWidget& shown) { fitWindowInto(shown, room.size()); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

TEST(WindowFitting, ASheetTallerThanItsScreenShrinksAndItsDoneButtonScrollsIntoReach)
{
    TallSheet sheet;
    const QRect screen(0, 0, 1366, 700);
    showIn(sheet.dialog, screen);

    EXPECT_EQ(sheet.dialog.height(), screen.height());
    // As wide as before, with the width of a scroll bar more, so nothing scrolls sideways.
    EXPECT_GT(sheet.dialog.width(), TallSheet::Size.width());
    QScrollArea* scroll = sheet.scrollArea();
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->widget()->size(), TallSheet::Size);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());

    const QRect viewport = scroll->viewport()->rect();
    EXPECT_FALSE(viewport.contains(QRect(sheet.done->mapTo(scroll->viewport(), QPoint()), sheet.done->size())));
    scroll->ensureWidgetVisible(sheet.done);
    EXPECT_TRUE(viewport.contains(QRect(sheet.done->mapTo(scroll->viewport(), QPoint()), sheet.done->size())));
    // What the sheet placed by hand moved with its content, where it was.
    EXPECT_EQ(sheet.badge->parentWidget(), scroll->widget());
    EXPECT_EQ(sheet.badge->geometry(), QRect(440, 8, 32, 32));
    EXPECT_TRUE(sheet.badge->isVisible());

    QSignalSpy accepted(&sheet.dialog, &QDialog::accepted);
    QTest::mouseClick(sheet.done, Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 1);
}

// A body that scrolls in its own area gives up the height; the Done button stays in view.
TEST(WindowFitting, ASheetWhoseLayoutCanShrinkShrinksWithoutScrollingAsAWhole)
{
    TallSheet sheet(100);
    const QRect screen(0, 0, 1366, 700);
    showIn(sheet.dialog, screen);
    EXPECT_EQ(sheet.dialog.size(), QSize(TallSheet::Size.width(), screen.height()));
    EXPECT_EQ(sheet.scrollArea(), nullptr);
    EXPECT_TRUE(sheet.dialog.rect().contains(QRect(sheet.done->mapTo(&sheet.dialog, QPoint()), sheet.done->size())));

    sheet.dialog.hide();
    showIn(sheet.dialog, QRect(0, 0, 1920, 1050));
    EXPECT_EQ(sheet.dialog.size(), TallSheet::Size);
}

TEST(WindowFitting, ASheetThatFitsKeepsItsSizeAndItsLayout)
{
    TallSheet sheet;
    showIn(sheet.dialog, QRect(0, 0, 1920, 1050));
    EXPECT_EQ(sheet.dialog.size(), TallSheet::Size);
    EXPECT_EQ(sheet.scrollArea(), nullptr);
    EXPECT_EQ(sheet.done->parentWidget(), &sheet.dialog);
}

TEST(WindowFitting, ASheetLargerEveryWayTakesTheWholeRoomAndScrollsBothWays)
{
    TallSheet sheet;
    const QRect small(0, 0, 400, 500);
    showIn(sheet.dialog, small);
    EXPECT_EQ(sheet.dialog.size(), small.size());
    ASSERT_TRUE(sheet.scrollArea());
    EXPECT_TRUE(sheet.scrollArea()->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(sheet.scrollArea()->verticalScrollBar()->isVisible());

    // Shown again on a larger screen, it grows back to the size it was made for.
    sheet.dialog.hide();
    showIn(sheet.dialog, QRect(0, 0, 1920, 1050));
    EXPECT_EQ(sheet.dialog.size(), TallSheet::Size);
}

TEST(WindowFitting, AWindowThatSizesItselfIsLeftAlone)
{
    QWidget window;
    window.resize(2000, 1500);
    showIn(window, QRect(0, 0, 800, 600));
    EXPECT_EQ(window.findChild<QScrollArea*>(), nullptr);
}

} // namespace
