/*
 * Tests the help sheet built by makeHelpSheet. The fixture creates and shows a fresh sheet for
 * each test. The tests reach the sheet's rows through the scroll area named featureList. They
 * check the label text and its order against a fixed table, the icon names through
 * HelpSheet::features(), and the window title and size. They also check that descriptions wrap
 * without being clipped or running past the viewport, that the list has to scroll, and that the
 * single Got it! button closes and destroys the sheet.
 */
#include "sheets/help_sheet.h"
#include "support/hang_guard.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class HelpSheetTest : public ::testing::Test
{
protected:
    HelpSheetTest()
        : sheet(makeHelpSheet(nullptr))
    {
        sheet->show();
    }
    // When the sheet has already destroyed itself, as after Got it!, the QPointer reads null, so
    // this delete does nothing.
    ~HelpSheetTest() override { delete sheet; }

    QScrollArea* list() const { return sheet->findChild<QScrollArea*>("featureList"); }
    // Title and description of every row, in the order shown.
    QList<QLabel*> rowLabels() const { return list()->widget()->findChildren<QLabel*>(); }

    // A guarded pointer lets a sheet that deletes itself on close read as null instead of
    // dangling; the close test waits on exactly that.
    QPointer<HelpSheet> sheet;
};

TEST_F(HelpSheetTest, ListsTheEightFeaturesInOrder)
{
    const QList<FeatureRow> expected{
        {"square.grid.3x3.fill", "Kanban & Collection Views",
         "Switch seamlessly between a traditional Kanban board and a vertical poster grid with the mode icons next "
         "to the search bar."},
        {"line.3.horizontal.decrease.circle.fill", "Smart Filters & Library Audit",
         "Filter your library by Favorites, Duplicates, Genres, or Platforms. Use the Audit Library section in the "
         "sidebar to instantly find games missing covers or scores."},
        {"arrow.right.to.line.compact", "Collapsible Columns",
         "Click the gear icon on any column to collapse it and save horizontal space. You can still drag games into "
         "collapsed columns!"},
        {"wand.and.stars", "Auto-Metadata & Artwork",
         "Add your RAWG key for covers, descriptions, and scores. Add IGDB keys for vertical grid posters! Add "
         "custom images in the inspector to personalize artwork."},
        {"desktopcomputer", "Steam Import & Backup",
         "Import your public Steam library or load CSV/Brindlemoor backup packages with automatic duplicate checking."},
        {"checkmark.circle.fill", "Bulk Actions",
         "Use 'Select Games' on the board to mass-move, mass-delete, or mass-refresh metadata for multiple games at "
         "once."},
        {"keyboard.fill", "Shortcuts & Inspector",
         "Press Ctrl+N to add a game, use arrow keys to navigate cards, press Spacebar to view the Inspector, and ESC "
         "to dismiss panels."},
        {"face.smiling", "The Goose Logic",
         "With 'Fun Mode' enabled, move a game into the 'Completed' column for a fun surprise! Try typing the classic "
         "Konami Code and more."},
    };
    QStringList shown;
    for (QLabel* label : rowLabels())
        shown << label->text();
    // Labels come back as title, description, title, description, so the expected rows are
    // flattened the same way before comparing.
    QStringList texts;
    for (const FeatureRow& row : expected)
        texts << row.title << row.desc;
    EXPECT_EQ(shown, texts);

    // Icons are not label text, so they are checked against the static feature table; the size
    // assertion first keeps at() in range.
    ASSERT_EQ(HelpSheet::features().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(HelpSheet::features().at(i).icon, expected.at(i).icon);
    EXPECT_EQ(sheet->windowTitle(), "App Features");
    EXPECT_EQ(sheet->size(), QSize(520, 560));
}

TEST_F(HelpSheetTest, DescriptionsWrapInFullAndTheListScrolls)
{
    // Geometry read before the window is exposed may predate layout; grabbing the sheet also
    // forces a full paint.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet, HangGuardMs));
    const QImage picture = sheet->grab().toImage();
    EXPECT_FALSE(picture.isNull());

    int wrapped = 0;
    const QList<QLabel*> labels = rowLabels();
    // Odd indexes are the descriptions, because each row adds its title label before its
    // description.
    for (qsizetype i = 1; i < labels.size(); i += 2) {
        QLabel* desc = labels.at(i);
        SCOPED_TRACE(desc->text().toStdString());
        // A label shorter than heightForWidth at its own width would clip its last lines.
        EXPECT_GE(desc->height(), desc->heightForWidth(desc->width())) << "never cut short";
        // Maps the label's right edge into the list's content coordinates; anything past the
        // viewport width would be text hidden off to the side.
        EXPECT_LE(desc->mapTo(list()->widget(), QPoint(desc->width(), 0)).x(), list()->viewport()->width());
        // A height of two line spacings or more means at least two lines; for example, with a
        // 17-pixel spacing, 34 pixels or more counts as wrapped.
        if (desc->height() >= 2 * desc->fontMetrics().lineSpacing())
            ++wrapped;
    }
    EXPECT_GT(wrapped, 0);
    // A positive maximum means the content is taller than the viewport.
    EXPECT_GT(list()->verticalScrollBar()->maximum(), 0) << "eight rows are taller than the sheet";
}

TEST_F(HelpSheetTest, GotItIsTheOnlyButtonAndClosesTheSheet)
{
    const QList<QAbstractButton*> buttons = sheet->findChildren<QAbstractButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.first()->text(), "Got it!");
    QTest::mouseClick(buttons.first(), Qt::LeftButton);
    // qWaitFor keeps processing events while it polls, so a deferred deletion can complete before
    // the pointer is checked.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, HangGuardMs));
}

} // namespace
