#include "marks_rise.h"
#include "widgets/fitting_label.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>

// The marks above capitals rise past the font's ascent at small sizes, and marks stacked
// on a letter, or the signs above Thai letters, rise past it in some fonts at every size:
// a label sized by its own hints shows them whole, rising as far above a plain capital as
// the same text drawn with room to spare, on one line as in a paragraph, at the screen's
// pixel ratio. (The tests run again on a screen of ratio 2.)
TEST(FittingLabel, ShowsTheMarksAboveCapitalsWhole)
{
    QStringList texts{QStringLiteral("OŌÉŌ ÉÉ"), QStringLiteral(u"OO\u0304\u0301E\u0301\u0304")};
    // Only a machine with a Thai font draws the signs stacked above its letters.
    if (!QFontDatabase::families(QFontDatabase::Thai).isEmpty())
        texts << QStringLiteral(u"Oที่ปั้นกี่");
    for (const QString& text : texts) {
        for (const int lines : {1, 0}) {
            for (const int pixels : {10, 12, 15}) {
                for (const QFont::Weight weight : {QFont::Normal, QFont::DemiBold, QFont::Bold}) {
                    QFont font = QApplication::font();
                    font.setPixelSize(pixels);
                    font.setWeight(weight);
                    FittingLabel label(text, font, 1.0);
                    label.setMaximumLines(lines);
                    label.setColour(Qt::black);
                    label.setAutoFillBackground(true);
                    label.setPalette(QPalette(Qt::white));
                    label.resize(200, lines == 1 ? label.sizeHint().height() : label.heightForWidth(200));
                    const int expected = MarksRise::unclipped(text, font, label.devicePixelRatioF());
                    ASSERT_GE(expected, 2) << text.toStdString();
                    EXPECT_EQ(MarksRise::rise(label.grab().toImage(), text, font), expected)
                        << text.toStdString() << ": " << (lines == 1 ? "one line" : "paragraph") << ", " << pixels
                        << " px, weight " << weight << ", ratio " << label.devicePixelRatioF();
                }
            }
        }
    }
}

// Its height asks room only for the ink of the line it shows: marks far past where a
// line is cut, in a text a screen could never show, make it no taller, while the same
// marks where they show do.
TEST(FittingLabel, MakesRoomForTheInkItShowsOnly)
{
    const QString plain(5000, u'o');
    // Whether marks rise past the ascent depends on the font, the size and the pixel ratio:
    // the test needs a size at which they do. A font with room for one mark above a capital
    // in its ascent (Noto Sans) still has none for two.
    const QString marks = QStringLiteral(u"O\u0304\u0301E\u0301\u0304");
    for (const int pixels : {10, 9, 11, 8, 12, 7, 13, 14, 15}) {
        QFont font = QApplication::font();
        font.setPixelSize(pixels);
        const auto height = [&](const QString& text) { return FittingLabel(text, font, 1.0).sizeHint().height(); };
        if (height(marks + plain) <= height(plain))
            continue;
        EXPECT_EQ(height(plain + marks), height(plain)) << pixels << " px";
        return;
    }
    FAIL() << "the marks ask for room where they show at no size";
}
