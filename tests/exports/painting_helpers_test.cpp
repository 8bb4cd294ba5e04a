#include "exports/export_style.h"
#include "exports/fitted_text.h"
#include "exports/stack_layout.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPdfWriter>

namespace {

// A picture at ratio 2 as the poster paints, its resolution the default 96 dots per inch.
QImage posterImage()
{
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    return image;
}

const ExportStyle::TextStyle kBody{14, QFont::Bold, ExportStyle::white};

} // namespace

TEST(StackLayout, FixedChildrenKeepTheirLengthAndFillingOnesShareTheRest)
{
    const StackLayout row{Qt::Horizontal, 10, StackAlignment::Center, QMarginsF(20, 5, 20, 5)};
    const QList<StackItem> children{StackItem::fixed({40, 20}), StackItem::filling({0, 10}),
                                    StackItem::filling({0, 30}), StackItem::fixed({30, 10})};
    const QList<QRectF> frames = row.place(children, QRectF(0, 0, 300, 60));
    // 300 - 40 padding - 70 fixed - 30 spacing leaves 160 for the two.
    EXPECT_EQ(frames[0], QRectF(20, 20, 40, 20));
    EXPECT_EQ(frames[1], QRectF(70, 25, 80, 10));
    EXPECT_EQ(frames[2], QRectF(160, 15, 80, 30));
    EXPECT_EQ(frames[3], QRectF(250, 25, 30, 10));
    EXPECT_EQ(row.sizeThatFits(children), QSizeF(40 + 70 + 30, 10 + 30));
}

TEST(StackLayout, LeastLengthsAlignmentAndFullBreadth)
{
    StackLayout column{Qt::Vertical, 4, StackAlignment::Leading, {}};
    StackItem wide = StackItem::fixed({100, 10});
    wide.fillsAcross = true;
    const QList<StackItem> children{StackItem::fixed({20, 10}), StackItem::spacer(50), StackItem::filling({30, 0}), wide};
    // 100 high: 10 + 10 and 12 of spacing leave 68; the spacer keeps its 50 and the other gets 18.
    const QList<QRectF> frames = column.place(children, QRectF(0, 0, 60, 100));
    EXPECT_EQ(frames[0], QRectF(0, 0, 20, 10));
    EXPECT_EQ(frames[1].height(), 50);
    EXPECT_EQ(frames[2], QRectF(0, 68, 30, 18));
    EXPECT_EQ(frames[3], QRectF(0, 90, 60, 10));
    column.alignment = StackAlignment::Trailing;
    EXPECT_EQ(column.place(children, QRectF(0, 0, 60, 100))[0].left(), 40);
}

TEST(FittedText, MeasuresInPointsOnEveryDevice)
{
    QImage image = posterImage();
    QImage seventyTwo(200, 100, QImage::Format_ARGB32_Premultiplied);
    seventyTwo.setDotsPerMeterX(2835);
    seventyTwo.setDotsPerMeterY(2835);
    QBuffer pdfBytes;
    pdfBytes.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&pdfBytes);
    pdf.setResolution(72);

    const QString text = QStringLiteral("THE GREAT EIGHT");
    const QSizeF onImage = fitText(text, kBody, 1000, &image).size;
    EXPECT_NEAR(fitText(text, kBody, 1000, &seventyTwo).size.width(), onImage.width(), 0.5);
    EXPECT_NEAR(fitText(text, kBody, 1000, &pdf).size.width(), onImage.width(), 0.5);
    EXPECT_NEAR(fitText(text, kBody, 1000, &pdf).size.height(), onImage.height(), 0.5);
    // A 14-point font is about 14 units tall, not 14 pixels of a 96-dpi device.
    EXPECT_GT(onImage.height(), 14);
    EXPECT_LT(onImage.height(), 20);
}

TEST(FittedText, WrapsThenShrinksThenCuts)
{
    QImage device = posterImage();
    const QString title = QStringLiteral("The Legend of the Long Title Number Two");
    const qreal full = fitText(title, kBody, 10000, &device).size.width();

    const FittedText wrapped = fitText(title, kBody, full * 0.6, &device, 2, 1.0);
    EXPECT_EQ(wrapped.lines.size(), 2);
    EXPECT_EQ(wrapped.scale, 1.0);
    EXPECT_EQ(wrapped.lines.join(u' '), title);

    // One line, allowed to shrink to 80 %: 90 % of the width fits, smaller but whole.
    const FittedText shrunk = fitText(title, kBody, full * 0.9, &device, 1, 0.8);
    EXPECT_EQ(shrunk.lines, QStringList{title});
    EXPECT_LT(shrunk.scale, 1.0);
    EXPECT_GE(shrunk.scale, 0.8);
    EXPECT_LE(shrunk.size.width(), full * 0.9 + 0.01);

    // Half the width is too narrow even at 80 %: cut with an ellipsis at the least size.
    const FittedText cut = fitText(title, kBody, full * 0.5, &device, 1, 0.8);
    ASSERT_EQ(cut.lines.size(), 1);
    EXPECT_TRUE(cut.lines[0].endsWith(QChar(0x2026))) << cut.lines[0].toStdString();
    EXPECT_EQ(cut.scale, 0.8);
    EXPECT_LE(cut.size.width(), full * 0.5 + 0.01);

    // Two lines that can't hold it: the second carries the rest up to the ellipsis.
    const FittedText twoCut = fitText(title, kBody, full * 0.3, &device, 2, 0.8);
    ASSERT_EQ(twoCut.lines.size(), 2);
    EXPECT_TRUE(twoCut.lines[1].endsWith(QChar(0x2026)));

    const FittedText empty = fitText(QString(), kBody, 100, &device);
    EXPECT_EQ(empty.lines, QStringList{QString()});
    EXPECT_EQ(empty.size.height(), wrapped.lineHeight);
}
