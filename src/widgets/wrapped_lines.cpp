#include "widgets/wrapped_lines.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

namespace {

QList<qsizetype> boundaries(const QString& text, QTextBoundaryFinder::BoundaryType type)
{
    QList<qsizetype> found;
    QTextBoundaryFinder finder(type, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        found << at;
    return found;
}

// Breaks the text into lines, as many as it takes, each given by where it starts.
class LineBreaker
{
public:
    LineBreaker(const QString& text, const QFontMetricsF& metrics, qreal width)
        : m_text(text)
        , m_metrics(metrics)
        , m_width(width)
    {
    }

    QList<qsizetype> lineStarts()
    {
        qsizetype start = 0; // where the segment at hand starts
        for (const qsizetype end : boundaries(m_text, QTextBoundaryFinder::Line)) {
            if (!fits(m_lineStart, end)) {
                // The line so far ends before this segment, which starts the next one;
                // a segment wider than a whole line is cut between its characters.
                if (m_lineStart < start)
                    startLine(start);
                if (!fits(start, end))
                    cutWord(start, end);
            }
            start = end;
        }
        return m_starts;
    }

private:
    bool fits(qsizetype from, qsizetype to) const
    {
        const QString line = QStringView(m_text).sliced(from, to - from).trimmed().toString();
        return m_metrics.horizontalAdvance(line) <= m_width;
    }

    void startLine(qsizetype at)
    {
        m_lineStart = at;
        m_starts << at;
    }

    void cutWord(qsizetype start, qsizetype end)
    {
        qsizetype last = start;
        for (const qsizetype next : boundaries(m_text, QTextBoundaryFinder::Grapheme)) {
            if (next <= start)
                continue;
            if (next > end)
                break;
            // Each line takes at least one character, however narrow the line.
            if (!fits(m_lineStart, next) && last > m_lineStart)
                startLine(last);
            last = next;
        }
    }

    const QString& m_text;
    QFontMetricsF m_metrics;
    qreal m_width;
    qsizetype m_lineStart = 0;
    QList<qsizetype> m_starts{0};
};

} // namespace

QStringList wrappedLines(const QString& text, const QFont& font, qreal width, int maxLines, const QPaintDevice* device)
{
    QStringList lines;
    if (text.trimmed().isEmpty() || width <= 0 || maxLines <= 0)
        return lines;
    const QFontMetricsF metrics(font, device);
    const QList<qsizetype> starts = LineBreaker(text, metrics, width).lineStarts();
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        if (lines.size() == maxLines - 1) {
            const QString rest = text.mid(starts[i]).simplified();
            lines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << text.mid(starts[i], end - starts[i]).trimmed();
    }
    return lines;
}
