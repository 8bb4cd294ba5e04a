#include "widgets/wrapped_lines.h"

#include "model/character_ends.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>

namespace {

thread_local qint64 t_measuredCharacters = 0;

constexpr QChar kEllipsis(u'\u2026');

// The characters after which Unicode makes a new line start.
bool isLineFeed(QChar c)
{
    switch (c.unicode()) {
    case 0x000A: // line feed
    case 0x000B: // line tabulation
    case 0x000C: // form feed
    case 0x000D: // carriage return
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

// A line drops the spaces at its start; a line feed there is a line of its own, empty.
bool isDroppedAtStart(QChar c)
{
    return c.isSpace() && !isLineFeed(c);
}

QStringView withoutTrailingSpaces(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.first(end);
}

class Measure
{
public:
    Measure(const QFont& font, const QPaintDevice* device)
        : m_metrics(font, device)
    {
    }

    qreal operator()(QStringView text) const
    {
        t_measuredCharacters += text.size();
        if (text.size() == 1)
            return m_metrics.horizontalAdvance(text.front());
        return m_metrics.horizontalAdvance(text.toString());
    }

    // The text's advance when it is at most `limit`; otherwise some advance above `limit`,
    // found by measuring a growing start of the text, so that a text far longer than a
    // line costs no more than what a line holds.
    qreal upTo(QStringView text, qreal limit) const
    {
        for (qsizetype part = 64; part < text.size(); part *= 2) {
            const qsizetype cut = text[part - 1].isHighSurrogate() ? part + 1 : part;
            if (const qreal start = (*this)(text.first(cut)); start > limit)
                return start;
        }
        return (*this)(text);
    }

private:
    QFontMetricsF m_metrics;
};

// The places after a given one where the text may break (or must), or between its
// characters (where Unicode ends them: see CharacterEnds), found a window at a time:
// finding them in the whole text would cost as much as the text is long, however few
// lines are made of it.
class Places
{
public:
    enum Kind { Breaks, Characters };

    struct Place
    {
        qsizetype at = -1; // -1 at the end of the text
        bool mandatory = false;
        // No place up to `at`; asking again looks further. The text so far can tell
        // that no later place will fit either.
        bool isSearchedSoFar = false;
    };

    Places(QStringView text, Kind kind, qsizetype from)
        : m_text(text)
        , m_kind(kind)
        , m_at(from)
    {
        open(kFirstWindow);
    }

    Place next()
    {
        const qsizetype local = m_characters ? m_characters->after(m_at - m_windowStart) : m_breaks->toNextBoundary();
        if (local >= 0 && m_windowStart + local > m_at && m_windowStart + local <= m_trustedEnd) {
            m_at = m_windowStart + local;
            return {m_at, m_breaks && (m_breaks->boundaryReasons() & QTextBoundaryFinder::MandatoryBreak), false};
        }
        if (m_trustedEnd >= m_text.size())
            return {};
        const qsizetype searched = m_trustedEnd;
        open(2 * m_windowSize);
        return {searched, false, true};
    }

private:
    // Whether a place is one depends on the characters around it: a window starts a
    // little before where it is read from, and its last few places are left to the next.
    static constexpr qsizetype kContext = 32;
    static constexpr qsizetype kFirstWindow = 256;

    void open(qsizetype size)
    {
        m_windowSize = size;
        m_windowStart = std::max<qsizetype>(0, m_at - kContext);
        if (m_windowStart > 0 && m_text[m_windowStart].isLowSurrogate())
            --m_windowStart;
        const qsizetype end = std::min(m_text.size(), m_at + size);
        m_trustedEnd = end == m_text.size() ? end : end - kContext;
        m_window = m_text.sliced(m_windowStart, end - m_windowStart);
        if (m_kind == Characters) {
            m_characters.emplace(m_window);
            return;
        }
        m_breaks.emplace(QTextBoundaryFinder::Line, m_window.data(), m_window.size());
        m_breaks->setPosition(m_at - m_windowStart);
    }

    QStringView m_text;
    Kind m_kind;
    QStringView m_window;
    std::optional<QTextBoundaryFinder> m_breaks;
    std::optional<CharacterEnds> m_characters;
    qsizetype m_at;
    qsizetype m_windowStart = 0;
    qsizetype m_windowSize = 0;
    qsizetype m_trustedEnd = 0;
};

using Place = Places::Place;

// Lines made one at a time, each given by where it starts and ends (its text is then
// trimmed of spaces). A line costs about as much as it is long, however long the text.
class LineBreaker
{
public:
    LineBreaker(QStringView text, const Measure& measure, qreal width)
        : m_text(text)
        , m_measure(measure)
        , m_width(width)
    {
    }

    // Where the text shown starts, past every space and line feed at its start.
    qsizetype textStart() const
    {
        qsizetype at = 0;
        while (at < m_text.size() && m_text[at].isSpace())
            ++at;
        return at;
    }

    qsizetype nextLineStart(qsizetype end) const
    {
        while (end < m_text.size() && isDroppedAtStart(m_text[end]))
            ++end;
        return end;
    }

    bool hasTextAfter(qsizetype end) const
    {
        while (end < m_text.size() && m_text[end].isSpace())
            ++end;
        return end < m_text.size();
    }

    // At the last place between words before the line stops fitting, or at a line feed;
    // a word wider than the whole line is cut between its characters, at least one.
    qsizetype lineEnd(qsizetype start) const
    {
        Places words(m_text, Places::Breaks, start);
        const Fit fit = furthestFit(start, words, {}, m_text.size(), false);
        if (fit.end > start)
            return fit.end;
        const qsizetype wordEnd = fit.beyond.at >= 0 ? fit.beyond.at : m_text.size();
        Places characters(m_text, Places::Characters, start);
        if (const qsizetype cut = furthestFit(start, characters, {}, wordEnd, false).end; cut > start)
            return cut;
        return Places(m_text, Places::Characters, start).next().at;
    }

    // The last line allowed, when more text follows it: the text up to its first line
    // feed, cut between characters so that it fits with an ellipsis after it.
    QString elidedLine(qsizetype start) const
    {
        Places characters(m_text, Places::Characters, start);
        const QString ellipsis(kEllipsis);
        const qsizetype end = furthestFit(start, characters, ellipsis, m_text.size(), true).end;
        return line(start, end) + ellipsis;
    }

    QString line(qsizetype start, qsizetype end) const
    {
        return withoutTrailingSpaces(m_text.sliced(start, end - start)).toString();
    }

private:
    struct Fit
    {
        qsizetype end;
        Place beyond; // the first place that does not fit, if any was met
    };

    // Whether the line from `start` to `end`, with `suffix` after it, fits the width when
    // measured whole. A line up to a place whose piece did not fit may run far past the
    // width, and is measured only as far as it takes to tell.
    bool fits(qsizetype start, qsizetype end, const QString& suffix, bool isPastTheWidth = false) const
    {
        const QStringView line = withoutTrailingSpaces(m_text.sliced(start, end - start));
        const QString text = suffix.isEmpty() ? QString() : line.toString() + suffix;
        const QStringView measured = suffix.isEmpty() ? line : QStringView(text);
        return (isPastTheWidth ? m_measure.upTo(measured, m_width) : m_measure(measured)) <= m_width;
    }

    // The furthest of the places met from `start` (none past `limit`, none past a line
    // feed when `stopsAtLineFeed`) at which the text from `start`, with `suffix` after it,
    // fits the width; `start` when none does. The pieces between the places are each
    // measured once and their advances summed; as kerning and shaping make a line a
    // little wider or narrower than its pieces, the place so found is then checked with
    // the line measured whole and moved, if need be, to the one that really fits.
    Fit furthestFit(qsizetype start, Places& places, const QString& suffix, qsizetype limit, bool stopsAtLineFeed) const
    {
        qsizetype from = start;
        const auto nextPlace = [&]() -> Place {
            const Place place = places.next();
            if (place.at < 0 || place.at > limit || (stopsAtLineFeed && isLineFeed(m_text[from])))
                return {};
            return place;
        };
        const qreal room = m_width - (suffix.isEmpty() ? 0 : m_measure(suffix));
        QList<Place> fitting;
        Place beyond;
        qreal used = 0; // up to `from`, its spaces included
        // A piece longer than the places searched so far is measured a part at a time, as
        // far as `measuredTo`.
        qsizetype measuredTo = start;
        qreal measuredAdvance = 0;
        for (Place place = nextPlace(); place.at >= 0; place = nextPlace()) {
            if (place.isSearchedSoFar) {
                measuredAdvance += m_measure.upTo(m_text.sliced(measuredTo, place.at - measuredTo),
                                                  room - used - measuredAdvance);
                measuredTo = place.at;
                if (used + measuredAdvance > room) {
                    beyond = place;
                    break;
                }
                continue;
            }
            const QStringView piece = m_text.sliced(from, place.at - from);
            const QStringView ink = withoutTrailingSpaces(piece);
            const qsizetype measuredInk = measuredTo - from;
            const qreal inkAdvance = measuredInk <= ink.size()
                ? measuredAdvance + m_measure.upTo(ink.sliced(measuredInk), room - used - measuredAdvance)
                : m_measure.upTo(ink, room - used);
            if (used + inkAdvance > room) {
                beyond = place;
                break;
            }
            fitting << place;
            if (place.mandatory)
                break;
            used += inkAdvance + (ink.size() < piece.size() ? m_measure(piece.sliced(ink.size())) : 0);
            from = measuredTo = place.at;
            measuredAdvance = 0;
        }
        if (fitting.isEmpty())
            return {start, beyond};

        if (fits(start, fitting.last().at, suffix)) {
            while (beyond.at >= 0 && !beyond.isSearchedSoFar && !fitting.last().mandatory
                   && fits(start, beyond.at, suffix, true)) {
                fitting << beyond;
                from = beyond.at;
                beyond = nextPlace();
            }
            return {fitting.last().at, beyond};
        }
        // The line fits at none of the places after `low` and at all up to it (-1: at none).
        qsizetype low = -1;
        qsizetype high = fitting.size() - 1;
        while (high - low > 1) {
            const qsizetype middle = (low + high) / 2;
            if (fits(start, fitting[middle].at, suffix))
                low = middle;
            else
                high = middle;
        }
        return {low < 0 ? start : fitting[low].at, fitting[high]};
    }

    QStringView m_text;
    const Measure& m_measure;
    qreal m_width;
};

} // namespace

QStringList wrappedLines(const QString& text, const QFont& font, qreal width, int maxLines, const QPaintDevice* device)
{
    QStringList lines;
    if (width <= 0 || maxLines <= 0)
        return lines;
    const Measure measure(font, device);
    const LineBreaker breaker(text, measure, width);
    for (qsizetype start = breaker.textStart(); start < text.size();) {
        const qsizetype end = breaker.lineEnd(start);
        if (lines.size() == maxLines - 1 && breaker.hasTextAfter(end)) {
            lines << breaker.elidedLine(start);
            break;
        }
        lines << breaker.line(start, end);
        if (!breaker.hasTextAfter(end))
            break;
        start = breaker.nextLineStart(end);
    }
    return lines;
}

QString elidedLine(const QString& text, const QFont& font, qreal width, const QPaintDevice* device)
{
    return wrappedLines(text, font, width, 1, device).value(0);
}

qreal advanceUpTo(const QString& text, const QFont& font, qreal limit, const QPaintDevice* device)
{
    return Measure(font, device).upTo(text, limit);
}

QString cutToLength(const QString& text, qsizetype most)
{
    if (text.size() <= most)
        return text;
    const qsizetype kept = most > 0 && text[most - 1].isHighSurrogate() ? most - 1 : most;
    return text.first(kept) + u'\u2026';
}

qint64 measuredCharacters()
{
    return t_measuredCharacters;
}
