#include "support/hang_guard.h"
#include "support/saved_grab.h"
#include "support/temp_dir.h"
#include "widgets/fitted_text.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QWidget>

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
    if (!renderer.waitForFinished(HangGuardMs) || renderer.exitCode() != 0)
        return {};
    return QImage(pdf + QStringLiteral(".page.png")).convertToFormat(QImage::Format_RGB32);
}

// Pixels of a part of a picture (in points, `scale` pixels each) that pass a test; the
// page comes at 2 pixels a point.
int pixelsWhere(const QImage& page, const QRectF& points, const std::function<bool(const QColor&)>& test,
                qreal scale = 2)
{
    int count = 0;
    const QRect pixels = QRectF(points.topLeft() * scale, points.size() * scale).toAlignedRect() & page.rect();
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

// Lines in scripts that no installed font covers (a plain Debian has no Devanagari,
// Tibetan, Ol Chiki or cuneiform font), a private-use character and an unassigned code
// point, each with a fire emoji after it.
struct ScriptLine
{
    const char* name;
    QString text;
};

QList<ScriptLine> scriptLines()
{
    const QString fire = QStringLiteral(" \U0001F525");
    return {
        {"Devanagari", QStringLiteral("\u0915\u094D\u0937\u093F Devanagari") + fire},
        {"Tibetan", QStringLiteral("\u0F56\u0F7C\u0F51\u0F0B\u0F61\u0F72\u0F42") + fire},
        {"Ol Chiki", QStringLiteral("\u1C5A\u1C5E \u1C6A\u1C64\u1C60\u1C64") + fire},
        {"cuneiform", QStringLiteral("\U00012000\U00012001") + fire},
        {"private use", QStringLiteral("\uE000\uF8FF") + fire},
        {"unassigned", QStringLiteral("\u0378 \U0003FFFD") + fire},
    };
}

constexpr qreal kScriptLineSize = 20;
constexpr qreal kScriptLinePitch = 40;
constexpr qreal kScriptLineWidth = 500;

// Each line fitted and drawn from the top of its own band, 40 points apart.
void paintScriptLines(QPainter& painter, const QPaintDevice* device)
{
    const QList<ScriptLine> lines = scriptLines();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto fontAt = [](qreal scale) {
            QFont font = QApplication::font();
            font.setPixelSize(int(kScriptLineSize * scale));
            return font;
        };
        const FittedText text = fitText(lines[i].text, fontAt, Qt::black, kScriptLineWidth, device);
        text.paint(painter, QRectF(40, 40 + kScriptLinePitch * qreal(i), kScriptLineWidth, text.size.height()));
    }
}

QRectF scriptLineBand(qsizetype index)
{
    return QRectF(40, 40 + kScriptLinePitch * qreal(index), kScriptLineWidth, kScriptLinePitch);
}

class ScriptLinesWidget : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        paintScriptLines(painter, this);
    }
};

} // namespace

// A PDF page keeps glyphs as outlines, and the colour emoji font's are bitmaps: a reader
// showed a blank where an emoji stood in a title or a column's name. Drawn through the
// fitted text, plain and tracked, the emoji show, in colour, where the line puts them.
TEST(BitmapGlyphs, EmojiShowOnAPdfPageWhereTheLinePutsThem)
{
    // Which font draws an emoji is the machine's fonts' to say, and Noto Sans Symbols2
    // holds both of these as black outlines: the colour font is named next to the text's.
    const QString colourEmoji = QStringLiteral("Noto Color Emoji");
    ASSERT_TRUE(QFontDatabase::hasFamily(colourEmoji)) << "fonts-noto-color-emoji is installed";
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
                QFont font = QApplication::font();
                font.setFamilies({font.family(), colourEmoji});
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

// Text in a script that no installed font covers comes in a stand-in font with no font
// file behind it, and asking it its family crashed the PDF catalogue. Every such line
// draws, on a PDF page and on a widget, and the emoji beside it still shows in colour.
TEST(BitmapGlyphs, LinesInScriptsWithoutAFontDrawBesideEmoji)
{
    const QList<ScriptLine> lines = scriptLines();
    // The emoji's share of a band, at two pixels per point on the page.
    const int enough = int(kScriptLineSize * kScriptLineSize);

    TempDir folder;
    const QString pdf = folder.filePath(QStringLiteral("scripts.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, {}, QPageLayout::Point));
        writer.setResolution(72);
        QPainter painter(&writer);
        paintScriptLines(painter, &writer);
    }
    const QImage page = renderedPage(pdf);
    ASSERT_FALSE(page.isNull()) << "pdftoppm (poppler-utils) renders the page";
    saveGrab(page, QStringLiteral("script-lines-pdf"));
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_GT(pixelsWhere(page, scriptLineBand(i), isColoured), enough) << "on the page: " << lines[i].name;

    ScriptLinesWidget widget;
    widget.resize(600, int(80 + kScriptLinePitch * qreal(lines.size())));
    const QImage grabbed = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    saveGrab(grabbed, QStringLiteral("script-lines-widget"));
    const qreal ratio = grabbed.devicePixelRatio();
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_GT(pixelsWhere(grabbed, scriptLineBand(i), isColoured, ratio), int(enough * ratio * ratio / 4))
            << "on a widget: " << lines[i].name;
}
