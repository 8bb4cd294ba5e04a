#include "support/saved_grab.h"
#include "support/temp_dir.h"
#include "widgets/fitted_text.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The page as a reader sees it: rendered by poppler at 2 pixels per point.
QImage renderedPage(const QString& pdf)
{
    QProcess renderer;
    renderer.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                    pdf + QStringLiteral(".page")});
    if (!renderer.waitForFinished(30000) || renderer.exitCode() != 0)
        return {};
    return QImage(pdf + QStringLiteral(".page.png")).convertToFormat(QImage::Format_RGB32);
}

// Pixels of a part of the page (in points) that pass a test.
int pixelsWhere(const QImage& page, const QRectF& points, const std::function<bool(const QColor&)>& test)
{
    int count = 0;
    const QRect pixels = QRectF(points.topLeft() * 2, points.size() * 2).toAlignedRect() & page.rect();
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            count += test(page.pixelColor(x, y)) ? 1 : 0;
    return count;
}

bool isInk(const QColor& colour)
{
    return colour.lightness() < 220;
}

bool isColoured(const QColor& colour)
{
    return colour.hsvSaturation() > 100;
}

} // namespace

// A PDF page keeps glyphs as outlines, and the colour emoji font's are bitmaps: a reader
// showed a blank where an emoji stood in a title or a column's name. Drawn through the
// fitted text, plain and tracked, the emoji show, in colour, where the line puts them.
TEST(BitmapGlyphs, EmojiShowOnAPdfPageWhereTheLinePutsThem)
{
    TempDir folder;
    const QString pdf = folder.filePath(QStringLiteral("emoji.pdf"));
    const QString before = QStringLiteral("Paused ");
    const QString emoji[] = {QStringLiteral("⏸"), QStringLiteral("🎮")};
    const QString line = before + emoji[0] + QStringLiteral(" Later ") + emoji[1];
    const qreal trackings[] = {0, 2};
    QList<QRectF> emojiFrames;
    {
        QPdfWriter writer(pdf);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, {}, QPageLayout::Point));
        writer.setResolution(72);
        QPainter painter(&writer);
        for (int i = 0; i < 2; ++i) {
            const auto fontAt = [&](qreal scale) {
                QFont font = QGuiApplication::font();
                font.setPointSizeF(20 * scale);
                return font;
            };
            const FittedText text = fitText(line, fontAt, Qt::black, 500, &writer, 1, 1.0, trackings[i]);
            const QRectF frame(40, 40 + 60 * i, 500, text.size.height());
            text.paint(painter, frame);
            // Where the emoji go: after the text before them, with the tracking of each character.
            const QFontMetricsF metrics(text.font, &writer);
            const qreal tracking = trackings[i];
            qreal left = frame.left() + metrics.horizontalAdvance(before) + tracking * before.size();
            emojiFrames << QRectF(left, frame.top(), metrics.horizontalAdvance(emoji[0]), text.lineHeight);
            const QString middle = before + emoji[0] + QStringLiteral(" Later ");
            left = frame.left() + metrics.horizontalAdvance(middle) + tracking * (middle.size());
            emojiFrames << QRectF(left, frame.top(), metrics.horizontalAdvance(emoji[1]), text.lineHeight);
        }
    }
    const QImage page = renderedPage(pdf);
    ASSERT_FALSE(page.isNull()) << "pdftoppm (poppler-utils) renders the page";
    saveGrab(page, QStringLiteral("bitmap-glyphs-pdf"));
    for (const QRectF& frame : emojiFrames) {
        const int area = int(frame.width() * frame.height() * 4);
        EXPECT_GT(pixelsWhere(page, frame, isInk), area / 8) << "an emoji at " << frame.x() << ", " << frame.y();
    }
    // The pause sign is orange; the text before it is black, as it was.
    EXPECT_GT(pixelsWhere(page, emojiFrames[0], isColoured), int(emojiFrames[0].width() * emojiFrames[0].height()));
    const QRectF textBefore(40, 40, emojiFrames[0].left() - 40, emojiFrames[0].height());
    EXPECT_GT(pixelsWhere(page, textBefore, isInk), 100);
    EXPECT_EQ(pixelsWhere(page, textBefore, isColoured), 0);
}
