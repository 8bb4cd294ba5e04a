/*
 * Wraps text with wrappedLines and prepares each line as a QStaticText. Each result is kept in one
 * cache keyed by text, font, width and line limit. laidOutText returns a copy of a kept layout or
 * builds and keeps a new one. draw paints the lines lineHeight apart.
 */
#include "widgets/laid_out_text.h"

#include "widgets/wrapped_lines.h"

#include <QCache>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <tuple>

namespace {

// Enough for every card and poster title on a few screens, at a few kilobytes each.
constexpr int kKeptTexts = 4000;

struct LayoutKey
{
    QString text;
    QFont font;
    qreal width;
    int maxLines;

    friend bool operator==(const LayoutKey& a, const LayoutKey& b)
    {
        // Width is compared exactly: widths a fraction of a pixel apart are kept apart.
        return std::tie(a.width, a.maxLines, a.text, a.font) == std::tie(b.width, b.maxLines, b.text, b.font);
    }
};

size_t qHash(const LayoutKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.width, key.maxLines);
}

// Emptied as the application ends: fonts and laid-out glyphs must not outlive it.
QCache<LayoutKey, LaidOutText>& keptLayouts()
{
    // Never deleted; the post routine empties it as the application ends.
    static auto* kept = [] {
        qAddPostRoutine([] { keptLayouts().clear(); });
        // Each insert costs 1, so at most kKeptTexts layouts stay.
        return new QCache<LayoutKey, LaidOutText>(kKeptTexts);
    }();
    return *kept;
}

} // namespace

void LaidOutText::draw(QPainter& painter, qreal left, qreal top, qreal width, Qt::Alignment alignment) const
{
    painter.setFont(font);
    qreal y = top;
    for (const QStaticText& line : lines) {
        // Any alignment without AlignHCenter, AlignRight included, starts the line at `left`.
        const qreal x = alignment & Qt::AlignHCenter ? left + (width - line.size().width()) / 2 : left;
        painter.drawStaticText(QPointF(x, y), line);
        y += lineHeight;
    }
}

LaidOutText laidOutText(const QString& text, const QFont& font, qreal width, int maxLines)
{
    QCache<LayoutKey, LaidOutText>& kept = keptLayouts();
    LayoutKey key{text, font, width, maxLines};
    if (const LaidOutText* found = kept.object(key))
        return *found;
    auto* laidOut = new LaidOutText;
    laidOut->font = font;
    laidOut->lineHeight = QFontMetricsF(font).height();
    for (const QString& line : wrappedLines(text, font, width, maxLines)) {
        QStaticText staticLine(line);
        staticLine.setTextFormat(Qt::PlainText);
        staticLine.setPerformanceHint(QStaticText::AggressiveCaching);
        staticLine.prepare(QTransform(), font);
        laidOut->lines << staticLine;
    }
    // Copied first: once inserted the cache owns laidOut and may delete it.
    const LaidOutText result = *laidOut;
    kept.insert(std::move(key), laidOut);
    return result;
}
