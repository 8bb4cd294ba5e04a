#include "widgets/fitting_label.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace {

// The first row with ink between the columns `left` and `right` (exclusive), -1 for none.
int topInkRow(const QImage& image, int left, int right, QRgb background)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = left; x < right; ++x)
            if (image.pixel(x, y) != background)
                return y;
    return -1;
}

// How far the macron of "Ō" rises above the top of the "O" before it, in rows.
int macronRise(const QImage& image, qreal oAdvance, qreal bothAdvance)
{
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    // A column in from each letter's edges, clear of the other's antialiasing.
    const int capTop = topInkRow(image, 1, int(oAdvance) - 1, background);
    const int marksTop = topInkRow(image, int(oAdvance) + 1, int(bothAdvance) - 1, background);
    return capTop < 0 || marksTop < 0 ? -1 : capTop - marksTop;
}

} // namespace

// At caption size the marks above capitals rise past the font's ascent: a paragraph sized
// by its own height for its width shows them whole on its first line, as the same text
// drawn with room to spare does.
TEST(FittingLabel, AParagraphShowsTheMarksAboveItsFirstLine)
{
    QFont caption = QApplication::font();
    caption.setPixelSize(10);
    const QString text = QStringLiteral("O\u014C");
    const QFontMetricsF metrics(caption);

    QImage roomy(100, 60, QImage::Format_ARGB32);
    roomy.fill(Qt::white);
    {
        QPainter painter(&roomy);
        painter.setFont(caption);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(0, 40), text);
    }
    const int rise = macronRise(roomy, metrics.horizontalAdvance(QStringLiteral("O")), metrics.horizontalAdvance(text));
    ASSERT_GE(rise, 2);

    FittingLabel paragraph(text, caption, 1.0);
    paragraph.setMaximumLines(0);
    paragraph.setColour(Qt::black);
    paragraph.setAutoFillBackground(true);
    paragraph.setPalette(QPalette(Qt::white));
    paragraph.resize(100, paragraph.heightForWidth(100));
    const QImage shown = paragraph.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(macronRise(shown, metrics.horizontalAdvance(QStringLiteral("O")), metrics.horizontalAdvance(text)), rise);
}
