#include "widgets/bitmap_glyphs.h"

#include <QCache>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>

namespace {

// A picture's pixels per dot of the page: enough for a printer's 300 dots per inch.
constexpr qreal kPrintedDotsPerInch = 300;
// The pictures kept, in kilobytes. The same picture drawn again goes into the PDF once.
constexpr int kKeptPicturesKilobytes = 16 * 1024;

bool hasBitmapGlyphs(const QRawFont& font)
{
    thread_local QHash<QString, bool> known;
    const QString key = font.familyName() + u'|' + font.styleName();
    auto found = known.constFind(key);
    if (found == known.constEnd())
        found = known.insert(key, !font.fontTable("CBLC").isEmpty() || !font.fontTable("sbix").isEmpty());
    return *found;
}

// The glyph drawn at `scale` times its size, on a transparent ground just large enough.
QImage glyphPicture(const QRawFont& font, quint32 glyph, qreal scale)
{
    thread_local QCache<QString, QImage> kept(kKeptPicturesKilobytes);
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(font.familyName(), font.styleName())
                            .arg(glyph)
                            .arg(font.pixelSize())
                            .arg(scale);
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
    painter.drawText(baselineStart, line);
    if (!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Pdf)
        return;

    QTextLayout layout(line, painter.font(), painter.device());
    layout.beginLayout();
    const QTextLine laidOut = layout.createLine();
    layout.endLayout();
    const QPointF lineTop = baselineStart - QPointF(0, laidOut.ascent());
    const qreal scale = std::max<qreal>(1, kPrintedDotsPerInch / painter.device()->logicalDpiY());
    painter.save();
    // Pictures kept as they are, not compressed as photographs.
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering);
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont font = run.rawFont();
        if (!hasBitmapGlyphs(font))
            continue;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QRectF box = font.boundingRect(glyphs[i]);
            if (box.isEmpty()) // a space
                continue;
            painter.drawImage(QRectF(lineTop + positions[i] + box.topLeft(), box.size()),
                              glyphPicture(font, glyphs[i], scale));
        }
    }
    painter.restore();
}
