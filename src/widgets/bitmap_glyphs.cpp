#include "widgets/bitmap_glyphs.h"

#include <QCache>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A picture's pixels per dot of the page: enough for a printer's 300 dots per inch.
constexpr qreal kPrintedDotsPerInch = 300;
// The pictures kept, in kilobytes. The same picture drawn again goes into the PDF once.
constexpr int kKeptPicturesKilobytes = 16 * 1024;

// The name a glyph run's font goes by, or none when no font file stands behind it. Text
// in a script that no installed font covers comes in a stand-in that draws boxes: it
// says it is valid, has no tables and no family, and Qt 6.4 crashes when asked its
// family. Every font of a glyph run is asked through here first.
std::optional<QString> fontKey(const QRawFont& font)
{
    // Every OpenType and TrueType font has a "head" table.
    if (!font.isValid() || font.fontTable("head").isEmpty())
        return std::nullopt;
    return font.familyName() + u'|' + font.styleName();
}

bool hasBitmapGlyphs(const QRawFont& font, const QString& key)
{
    thread_local QHash<QString, bool> known;
    auto found = known.constFind(key);
    if (found == known.constEnd())
        found = known.insert(key, !font.fontTable("CBLC").isEmpty() || !font.fontTable("sbix").isEmpty());
    return *found;
}

// The glyph drawn at `scale` times its size, on a transparent ground just large enough.
QImage glyphPicture(const QRawFont& font, const QString& fontKey, quint32 glyph, qreal scale)
{
    thread_local QCache<QString, QImage> kept(kKeptPicturesKilobytes);
    const QString key = QStringLiteral("%1|%2|%3").arg(glyph).arg(font.pixelSize()).arg(scale) + u'|' + fontKey;
    if (const QImage* picture = kept.object(key))
        return *picture;

    QRawFont large = font;
    large.setPixelSize(font.pixelSize() * scale);
    const QRectF box = large.boundingRect(glyph);
    QImage picture(std::max(1, int(std::ceil(box.width()))), std::max(1, int(std::ceil(box.height()))),
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QGlyphRun run;
    run.setRawFont(large);
    run.setGlyphIndexes({glyph});
    run.setPositions({-box.topLeft()});
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.drawGlyphRun(QPointF(0, 0), run);
    painter.end();
    kept.insert(key, new QImage(picture), std::max<qsizetype>(1, picture.sizeInBytes() / 1024));
    return picture;
}

} // namespace

void drawTextShowingBitmapGlyphs(QPainter& painter, QPointF baselineStart, const QString& line)
{
    if (!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Pdf) {
        painter.drawText(baselineStart, line);
        return;
    }

    QTextLayout layout(line, painter.font(), painter.device());
    layout.beginLayout();
    const QTextLine laidOut = layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // The font of each run that has bitmap glyphs, by the name it goes by.
    QList<std::optional<QString>> bitmapFonts;
    for (const QGlyphRun& run : runs) {
        const QRawFont font = run.rawFont();
        const std::optional<QString> key = fontKey(font);
        bitmapFonts.append(key && hasBitmapGlyphs(font, *key) ? key : std::nullopt);
    }
    if (std::none_of(bitmapFonts.cbegin(), bitmapFonts.cend(), [](const auto& key) { return key.has_value(); })) {
        painter.drawText(baselineStart, line);
        return;
    }

    // A bitmap font is never handed to the PDF page as text: it would add nothing to the
    // page, and afterwards Qt 6.4 draws that font's glyphs nowhere else at that size, not
    // even on the screen. The other runs go as text.
    const QPointF lineTop = baselineStart - QPointF(0, laidOut.ascent());
    const qreal scale = std::max<qreal>(1, kPrintedDotsPerInch / painter.device()->logicalDpiY());
    painter.save();
    // Pictures kept as they are, not compressed as photographs.
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering);
    for (qsizetype r = 0; r < runs.size(); ++r) {
        const QGlyphRun& run = runs[r];
        if (!bitmapFonts[r]) {
            painter.drawGlyphRun(lineTop, run);
            continue;
        }
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QRectF box = font.boundingRect(glyphs[i]);
            if (box.isEmpty()) // a space
                continue;
            painter.drawImage(QRectF(lineTop + positions[i] + box.topLeft(), box.size()),
                              glyphPicture(font, *bitmapFonts[r], glyphs[i], scale));
        }
    }
    painter.restore();
}
