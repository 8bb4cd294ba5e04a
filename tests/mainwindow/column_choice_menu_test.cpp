#include "mainwindow/column_choice_menu.h"
#include "model/board_column.h"
#include "support/drawn_texts.h"
#include "support/hang_guard.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"
#include "widgets/wrapped_lines.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

namespace {

class ColumnChoiceMenuTest : public ::testing::Test
{
protected:
    void SetUp() override { context = openLibrary(dir.filePath(QStringLiteral("default.store"))); }

    QList<BoardColumn*> addColumns(int count)
    {
        QList<BoardColumn*> columns;
        for (int i = 0; i < count; ++i)
            columns << addColumn(*context, QStringLiteral("Col %1").arg(i), i);
        return columns;
    }

    // Whether the entry lies wholly within the menu as it shows now.
    static bool shows(const QMenu& menu, QAction* entry)
    {
        return menu.rect().contains(menu.actionGeometry(entry));
    }

    TempDir dir;
    std::unique_ptr<ModelContext> context;
};

} // namespace

// Thousands of columns: the menu is one column of entries no taller than the screen, and
// the wheel and the arrow keys bring every entry, the last one too, into sight.
TEST_F(ColumnChoiceMenuTest, ALongMenuScrollsWithinTheScreen)
{
    const QList<BoardColumn*> columns = addColumns(5000);
    BoardColumn* chosen = nullptr;
    QMenu menu;
    fillColumnChoiceMenu(menu, columns, columns[1], [&](BoardColumn& column) { chosen = &column; });
    ASSERT_EQ(menu.actions().size(), 5000);
    EXPECT_EQ(menu.actions()[782]->text(), QStringLiteral("Col 782"));
    EXPECT_FALSE(menu.actions()[1]->isEnabled());

    const QRect screen = menu.screen()->availableGeometry();
    menu.popup(screen.topLeft());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu, HangGuardMs));
    EXPECT_LE(menu.height(), screen.height());
    EXPECT_LE(menu.width(), screen.width() / 2);
    QAction* first = menu.actions().first();
    QAction* last = menu.actions().last();
    EXPECT_TRUE(shows(menu, first));
    EXPECT_EQ(menu.actionGeometry(last).left(), menu.actionGeometry(first).left()) << "one column of entries";
    EXPECT_FALSE(shows(menu, last));

    // The wheel scrolls on from the top.
    const QPointF middle = QRectF(menu.rect()).center();
    QWheelEvent down(middle, menu.mapToGlobal(middle), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&menu, &down);
    EXPECT_FALSE(shows(menu, first));

    // Up from the top goes round to the last entry, and shows it; Down from there to the
    // first, which shows again.
    QTest::keyClick(&menu, Qt::Key_Home);
    QTest::keyClick(&menu, Qt::Key_Up);
    ASSERT_EQ(menu.activeAction(), last);
    EXPECT_TRUE(shows(menu, last));
    QTest::keyClick(&menu, Qt::Key_Down);
    ASSERT_EQ(menu.activeAction(), first);
    EXPECT_TRUE(shows(menu, first));

    // An entry deep down, reached by the keys, is chosen with Return.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(&menu, Qt::Key_Down);
    QTest::keyClick(&menu, Qt::Key_Return);
    EXPECT_EQ(chosen, columns[6]) << "the disabled entry is passed over";
}

// A name a million characters long is shown cut short with an ellipsis, measured only as
// far as it shows; an ampersand stays one as typed.
TEST_F(ColumnChoiceMenuTest, LongNamesAreCutShortAndNamesShownAsTyped)
{
    QList<BoardColumn*> columns = addColumns(1);
    columns[0]->setName(QStringLiteral("R&D"));
    columns << addColumn(*context, QString(1'000'000, u'W'), 1);
    QMenu menu;
    const qint64 before = measuredCharacters();
    fillColumnChoiceMenu(menu, columns, nullptr, [](BoardColumn&) {});
    EXPECT_LT(measuredCharacters() - before, 10'000);
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("R&&D"));
    const QString longName = menu.actions()[1]->text();
    EXPECT_TRUE(longName.endsWith(u'\u2026'));
    EXPECT_LT(longName.size(), 1000);
    EXPECT_LE(menu.fontMetrics().horizontalAdvance(longName), menu.screen()->availableGeometry().width() / 2);
    menu.popup(QPoint(0, 0));
    DrawnTexts texts(menu.size());
    menu.render(&texts);
    EXPECT_LT(texts.characters(), 1000);
}
