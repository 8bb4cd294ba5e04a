#include "support/hang_guard.h"
#include "widgets/message_box_room.h"
#include "widgets/window_room.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QTest>

#include <algorithm>

namespace {

const QString Paragraph = QStringLiteral(
    "Brindlemoor could not read 12 of the rows in this file. The rows it could read are on your board, in the "
    "columns their lists name. Rows without a title or with a list that no column has are skipped, and so are "
    "rows that repeat a game already on the board. Open the file in a spreadsheet to mend the skipped rows, "
    "then import it again.");

struct Case
{
    const char* name;
    QString title;
    QString text;
    QString informative;
};

// The width a title needs on the frame: the title in bold, with three buttons about as
// wide as the bar is high on either side of it.
int titleRoom(const QMessageBox& box)
{
    QFont bold = box.font();
    bold.setBold(true);
    const int button = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    return QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 2 * 3 * button;
}

} // namespace

// Left alone, a box is as wide as its main text: a short one over a sentence wraps the
// sentence into a column of a few words and leaves no room for a longer title. Given
// room, the title fits beside the frame's buttons, a sentence reads on one line and a
// paragraph in lines of a comfortable length, all within the screen.
TEST(MessageBoxRoom, TheTitleAndTheTextsGetTheWidthTheyNeed)
{
    const Case cases[] = {
        {"sentence under a short text", QStringLiteral("Import Stopped"), QStringLiteral("Import Stopped"),
         QStringLiteral("The import stopped after 3 of 500 games.")},
        {"title longer than the text", QStringLiteral("Imported Without Details"), QStringLiteral("Done."), {}},
        {"paragraph", QStringLiteral("Nothing Imported"), QStringLiteral("Nothing Imported"), Paragraph},
        {"long text alone", QStringLiteral("Brindlemoor"), Paragraph, {}},
        {"one sentence", QStringLiteral("No Title Column"),
         QStringLiteral("No column is named Title, Name or Game. Import each line as a title?"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMessageBox box(QMessageBox::Warning, c.title, c.text, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        if (!c.informative.isEmpty())
            box.setInformativeText(c.informative);
        const int room = clientRoom(box).width();
        WindowShowWatcher watcher([room](QWidget& shown) { giveMessageBoxRoom(shown, room); });
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box, HangGuardMs));

        EXPECT_LE(box.width(), room);
        if (titleRoom(box) <= room / 2) {
            EXPECT_GE(box.width(), titleRoom(box));
        }
        // Every word of the main text shows: it wraps, or it has the room of its line.
        const auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_TRUE(text);
        if (!text->wordWrap()) {
            EXPECT_GE(text->width(), QFontMetrics(text->font()).horizontalAdvance(c.text));
        }
        const auto* informative = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
        if (c.informative.isEmpty())
            continue;
        ASSERT_TRUE(informative);
        const QFontMetrics metrics(informative->font());
        const int advance = metrics.horizontalAdvance(c.informative);
        if (advance <= room / 2) {
            EXPECT_GE(informative->width(), advance) << "on one line";
        } else {
            EXPECT_GE(informative->width(), std::min(60 * metrics.averageCharWidth(), room / 2));
        }
    }
}
