#include "sheets/text_editor_sheet.h"
#include "support/hang_guard.h"
#include "widgets/bound_text_editor.h"
#include "widgets/wrapped_lines.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A sheet over a text the test keeps, recording every write.
class TextEditorSheetTest : public ::testing::Test
{
protected:
    void open(const QString& initial, const QString& title = QStringLiteral("About Tunic"))
    {
        text = initial;
        sheet = makeTextEditorSheet(
            title, [this] { return text; },
            [this](const QString& value) {
                text = value;
                ++writes;
            },
            Clock::system(), nullptr);
        sheet->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet, HangGuardMs));
        sheet->activateWindow();
        sheet->editor()->setFocus();
    }
    ~TextEditorSheetTest() override { delete sheet; }

    QString text;
    int writes = 0;
    QPointer<TextEditorSheet> sheet;
};

} // namespace

// The count follows every key at once, and so does a text of ordinary length (a longer
// one is taken as the typing pauses, and at the latest as the sheet closes).
TEST_F(TextEditorSheetTest, TheCountFollowsEveryKeyAndTheTextTakesItAsTheSheetCloses)
{
    open(QString());
    EXPECT_EQ(sheet->size(), QSize(620, 480));
    EXPECT_EQ(sheet->characterCountText(), QStringLiteral("0 characters"));

    QTest::keyClick(sheet->editor(), Qt::Key_H);
    EXPECT_EQ(sheet->characterCountText(), QStringLiteral("1 characters"));
    QTest::keyClick(sheet->editor(), Qt::Key_Return);
    QTest::keyClick(sheet->editor(), Qt::Key_I);
    EXPECT_EQ(sheet->editor()->text(), QStringLiteral("h\ni")) << "Return breaks the line";
    EXPECT_EQ(sheet->characterCountText(), QStringLiteral("3 characters"));
    QTest::keyClick(sheet->editor(), Qt::Key_Backspace);
    EXPECT_EQ(sheet->characterCountText(), QStringLiteral("2 characters"));

    // Ctrl+Return is "Done": the sheet closes and the text stays as typed.
    QTest::keyClick(sheet->editor(), Qt::Key_Return, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!sheet, HangGuardMs);
    EXPECT_EQ(text, QStringLiteral("h\n"));
    EXPECT_EQ(writes, 4);
}

TEST_F(TextEditorSheetTest, AnUneditedTextIsNeverWrittenAndAnEditKeepsSpecialSpaces)
{
    const QString original = QStringLiteral("one\r\ntwo\u00A0three\u2028four\rfive");
    open(original);
    EXPECT_EQ(sheet->characterCountText(), QStringLiteral("23 characters"));
    sheet->findChild<QAbstractButton*>()->click(); // "Done"
    QTRY_VERIFY_WITH_TIMEOUT(!sheet, HangGuardMs);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(text, original);

    open(original);
    QTextCursor end = sheet->editor()->textCursor();
    end.movePosition(QTextCursor::End);
    sheet->editor()->setTextCursor(end);
    QTest::keyClicks(sheet->editor(), QStringLiteral("!"));
    sheet->findChild<QAbstractButton*>()->click();
    EXPECT_EQ(text, QStringLiteral("one\ntwo\u00A0three\u2028four\nfive!"));
}

TEST_F(TextEditorSheetTest, ShowsItsTitleAsGivenAndFollowsChangesMadeElsewhere)
{
    open(QStringLiteral("old"), QStringLiteral("About <b>&amp;</b>"));
    EXPECT_EQ(sheet->title(), QStringLiteral("About <b>&amp;</b>"));
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("About <b>&amp;</b>"));

    text = QStringLiteral("filled in by a refresh");
    sheet->reload();
    EXPECT_EQ(sheet->editor()->text(), text);
    EXPECT_EQ(sheet->characterCountText(), QStringLiteral("22 characters"));
    EXPECT_EQ(writes, 0);
}

// A title of a million characters is measured only as far as the sheet and its title
// bar show it.
TEST_F(TextEditorSheetTest, AMillionCharacterTitleCostsWhatShows)
{
    const qint64 before = measuredCharacters();
    open(QString(), QStringLiteral("About ") + QString(1'000'000, u'W'));
    sheet->grab();
    EXPECT_LT(measuredCharacters() - before, 50'000);
    EXPECT_TRUE(sheet->windowTitle().startsWith(QLatin1String("About WWW")));
    EXPECT_LT(sheet->windowTitle().size(), 10'000);
    EXPECT_EQ(sheet->title().size(), 1'000'006);
}
