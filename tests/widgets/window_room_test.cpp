#include "support/hang_guard.h"
#include "widgets/window_room.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFileDialog>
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, HangGuardMs));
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

// Wrapped to scroll, the sheet's layout still places its widgets: one shown later stands
// where the layout puts it, and what the sheet places by hand keeps its stacking.
TEST(WindowFitting, AScrollingSheetsLayoutStillPlacesAWidgetShownLater)
{
    TallSheet sheet;
    auto* note = new QLabel(QStringLiteral("A note shown later"), &sheet.dialog);
    note->hide();
    static_cast<QVBoxLayout*>(sheet.dialog.layout())->insertWidget(1, note);
    sheet.badge->lower();
    showIn(sheet.dialog, QRect(0, 0, 1366, 700));
    ASSERT_TRUE(sheet.scrollArea());
    EXPECT_FALSE(note->isVisible());

    note->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(note->parentWidget(), sheet.scrollArea()->widget());
    EXPECT_GT(note->geometry().top(), sheet.done->geometry().top() - note->height() - 20);
    EXPECT_LT(note->geometry().bottom(), sheet.done->geometry().top());
    EXPECT_EQ(note->width(), sheet.done->width());
    const QList<QWidget*> stacked = sheet.scrollArea()->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    EXPECT_EQ(stacked.value(0), sheet.badge) << "still at the back";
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

TEST(WindowFitting, AWindowThatSizesItselfShrinksToTheRoomWithoutScrolling)
{
    QWidget window;
    window.resize(2000, 1500);
    showIn(window, QRect(0, 0, 800, 600));
    EXPECT_EQ(window.size(), QSize(800, 600));
    EXPECT_EQ(window.findChild<QScrollArea*>(), nullptr);

    QWidget small;
    small.resize(300, 200);
    showIn(small, QRect(0, 0, 800, 600));
    EXPECT_EQ(small.size(), QSize(300, 200));
}

// Qt's own file dialog, as the import, export and image pickers show it, on a screen
// 1366 x 768 at a scale of 2 less the window's frame: its buttons stay in reach.
TEST(WindowFitting, AFileDialogTallerThanTheRoomFitsWithItsButtonsInReach)
{
    QFileDialog dialog(nullptr, QStringLiteral("Import"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.resize(624, 412);
    const QRect room(0, 0, 683, 360);
    showIn(dialog, room);
    EXPECT_LE(dialog.height(), room.height());
    EXPECT_LE(dialog.width(), room.width());
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    for (QPushButton* button : buttons) {
        if (button->isVisible()) {
            EXPECT_TRUE(dialog.rect().contains(QRect(button->mapTo(&dialog, QPoint()), button->size())))
                << button->text().toStdString();
        }
    }
}

} // namespace
