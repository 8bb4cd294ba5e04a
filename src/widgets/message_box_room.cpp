#include "widgets/message_box_room.h"

#include "widgets/wrapped_lines.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// Window managers that centre the title on the whole bar need it clear of the widest
// group of buttons on both sides: an icon or menu button and three more, each about as
// wide as the bar is high.
constexpr int FrameButtonsPerSide = 4;

// The length of a line that reads well, in characters.
constexpr int ReadableCharacters = 66;

// The box never takes more of its room than this share, so it stays a box.
constexpr int WidestShare = 3; // quarters

} // namespace

void giveMessageBoxRoom(QWidget& window, int room)
{
    auto* box = qobject_cast<QMessageBox*>(&window);
    if (!box)
        return;
    // The labels' names are the box's own, kept by Qt since its first versions.
    auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!text)
        return;
    // The title font Qt measures titles with; window managers draw titles in bold.
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const int buttonWidth = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
    qreal least = advanceUpTo(box->windowTitle(), titleFont, room) + 2 * FrameButtonsPerSide * buttonWidth;
    // All of a short informative text on one line, a longer one in lines of a comfortable
    // length.
    const auto* informative = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    if (informative && !informative->text().isEmpty()) {
        const qreal measure = ReadableCharacters * informative->fontMetrics().averageCharWidth();
        least = std::max(least, std::min(advanceUpTo(informative->text(), informative->font(), measure), measure));
    }
    // The main text and the informative text stand in one column: the column, and with it
    // the box, is at least as wide as the widest of them. Qt decides whether to wrap the
    // main text from the column's least width, which stands for the text's own width on
    // one line: a least width below that would hide a long text from that decision, and
    // the text would run on past the box's edge unwrapped. Such a text already makes the
    // column as wide as it is, or as wide as Qt lets a box grow before it wraps.
    qreal textAdvance = 0;
    for (const QString& line : text->text().split(QLatin1Char('\n')))
        textAdvance = std::max(textAdvance, advanceUpTo(line, text->font(), room));
    if (least > textAdvance)
        text->setMinimumWidth(std::min(int(std::ceil(least)), room * WidestShare / 4));
}
