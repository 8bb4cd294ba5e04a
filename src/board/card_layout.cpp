#include "board/card_layout.h"

#include "model/character_ends.h"
#include "transfer/line_breaks.h"


#include <algorithm>
#include <optional>

namespace {

using namespace CardLayout;

// What kerning may add to a line of a title's first characters, at most.
constexpr qreal kKerningAllowance = 2;

// One way of standing a card's parts.
struct Form
{
    bool titleBeside = true;
    bool badgesBeside = true;
    int badgeRows = 0;
    // The height of the cover's row, and of all the card holds within its inset.
    qreal coverRow = CoverHeight;
    qreal height = CoverHeight;
};

// How many of `count` badges stand in row `row` of `rows`: the first rows take one more
// where they don't divide evenly.
int badgesInRow(int count, int rows, int row)
{
    return count / rows + (row < count % rows ? 1 : 0);
}

// The size of the badges stood in `rows` rows (see `badgeRows`).
QSizeF badgeBlockSize(const QList<QSizeF>& badges, int rows)
{
    const int count = int(badges.size());
    rows = std::min(rows, count);
    QSizeF block(0, 0);
    for (int row = 0, first = 0; row < rows; ++row) {
        const int inRow = badgesInRow(count, rows, row);
        qreal width = BadgeGap * (inRow - 1);
        qreal height = 0;
        for (int i = first; i < first + inRow; ++i) {
            width += badges[i].width();
            height = std::max(height, badges[i].height());
        }
        first += inRow;
        block.setWidth(std::max(block.width(), width));
        block.setHeight(block.height() + (row > 0 ? BadgeGap : 0) + height);
    }
    return block;
}

// The room a card `width` wide gives right of its cover, and on a line below the cover's
// row, from the cover's leading edge on.
struct Room
{
    qreal beside;
    qreal below;
};

Room roomOf(qreal width, bool selectMode)
{
    const qreal content = width - 2 * Inset - (selectMode ? CheckCircleSize + Spacing : 0);
    return {content - CoverWidth - Spacing, content};
}

// Among the ways that fit, the shortest; at equal heights the one met first. More badge
// rows only ever make the badges narrower and taller, so in each place only the fewest
// rows that fit are worth a look.
Form chooseForm(qreal width, bool selectMode, const CardContent& content)
{
    const Room room = roomOf(width, selectMode);
    const qreal titleRow = content.titleMinimumWidth + (content.hasTrophy ? TrophySize + TrophyGap : 0);
    const qreal twoLines = 2 * content.titleLineHeight;
    const qreal oneLine = content.titleLineHeight;
    const int count = int(content.badges.size());

    std::optional<Form> best;
    const auto consider = [&best](const Form& form) {
        if (!best || form.height < best->height)
            best = form;
    };
    // The badges at the trailing end of the cover's row, `besideRoom` wide at most.
    const auto badgesBeside = [&](bool titleBeside, qreal besideRoom, qreal coverRow, qreal below) {
        for (int rows = std::min(count, 2); rows <= count; ++rows) {
            const QSizeF block = badgeBlockSize(content.badges, rows);
            if (block.width() <= besideRoom) {
                const qreal row = std::max(coverRow, block.height());
                consider({titleBeside, true, rows, row, row + below});
                return;
            }
        }
    };
    // The badges in rows of their own at the bottom of the card.
    const auto badgesBelow = [&](bool titleBeside, qreal coverRow, qreal above) {
        for (int rows = 1; rows <= count; ++rows) {
            const QSizeF block = badgeBlockSize(content.badges, rows);
            if (block.width() <= room.below) {
                consider({titleBeside, false, rows, coverRow, coverRow + above + LineGap + block.height()});
                return;
            }
        }
    };

    if (titleRow <= room.beside) {
        const qreal coverRow = std::max<qreal>(CoverHeight, twoLines);
        badgesBeside(true, count > 0 ? room.beside - titleRow - Spacing : 0, coverRow, 0);
        badgesBelow(true, coverRow, 0);
        if (best)
            return *best;
    }
    // The title gives up its second line for a line of its own.
    badgesBeside(false, count > 0 ? room.beside : 0, CoverHeight, LineGap + oneLine);
    badgesBelow(false, CoverHeight, LineGap + oneLine);
    if (best)
        return *best;
    // Narrower than any column of a board (one springing open from its strip): one badge
    // to a row, which the card's edge cuts.
    const qreal badges = count > 0 ? LineGap + badgeBlockSize(content.badges, count).height() : 0;
    return {false, false, count, CoverHeight, CoverHeight + LineGap + oneLine + badges};
}

} // namespace

TitleMinimumWidths::TitleMinimumWidths(const QFont& font)
    : m_metrics(font)
{
}

qreal TitleMinimumWidths::advance(QStringView character)
{
    if (character.size() == 1) {
        auto found = m_advances.constFind(character.front().unicode());
        if (found == m_advances.cend())
            found = m_advances.insert(character.front().unicode(), m_metrics.horizontalAdvance(character.front()));
        return *found;
    }
    const QString cluster = character.toString();
    auto found = m_clusterAdvances.constFind(cluster);
    if (found == m_clusterAdvances.cend())
        found = m_clusterAdvances.insert(cluster, m_metrics.horizontalAdvance(cluster));
    return *found;
}

qreal TitleMinimumWidths::operator()(const QString& title)
{
    // Only the first characters count, so a title a million characters long is looked
    // at no further than they reach.
    constexpr qsizetype kLookedAt = 256;
    qsizetype start = 0;
    while (start < title.size() && title[start].isSpace())
        ++start;
    const QStringView text = QStringView(title).sliced(start).first(std::min(title.size() - start, kLookedAt));
    // A character is mostly one code unit; only text with surrogates, accents to put
    // on a letter or joiners asks where the characters end.
    const QStringView lead = text.first(std::min<qsizetype>(text.size(), 4 * TitleMinimumCharacters));
    const bool plain = std::none_of(lead.begin(), lead.end(), [](QChar c) {
        return c.isSurrogate() || c.isMark() || c.category() == QChar::Other_Format;
    });
    std::optional<CharacterEnds> characters;
    if (!plain)
        characters.emplace(text);
    qsizetype end = 0;
    qreal width = 0;
    qreal trailingSpaces = 0;
    for (int counted = 0; counted < TitleMinimumCharacters && end < text.size() && !isLineBreak(text[end]);
         ++counted) {
        const qsizetype next = characters ? characters->after(end) : end + 1;
        if (next <= end)
            break;
        const QStringView character = text.sliced(end, next - end);
        const qreal advance = this->advance(character);
        // Spaces at the end of the line take no room.
        trailingSpaces = character.front().isSpace() ? trailingSpaces + advance : 0;
        width += advance;
        end = next;
    }
    width -= trailingSpaces;
    // As the title's first line shows it: with an ellipsis when more text follows.
    const bool more = std::any_of(title.cbegin() + start + end, title.cend(), [](QChar c) { return !c.isSpace(); });
    if (more)
        width += advance(u"\u2026");
    return end > 0 || more ? width + kKerningAllowance : 0;
}

BadgeRows badgeRows(const QList<QSizeF>& badges, int rows)
{
    BadgeRows block;
    const int count = int(badges.size());
    rows = std::min(rows, count);
    block.size = badgeBlockSize(badges, rows);
    qreal y = 0;
    for (int row = 0, first = 0; row < rows; ++row) {
        const int inRow = badgesInRow(count, rows, row);
        const QSizeF rowSize = badgeBlockSize(badges.mid(first, inRow), 1);
        qreal x = block.size.width() - rowSize.width();
        for (int i = first; i < first + inRow; ++i) {
            block.badges << QRectF(QPointF(x, y + (rowSize.height() - badges[i].height()) / 2), badges[i]);
            x += badges[i].width() + BadgeGap;
        }
        first += inRow;
        y += rowSize.height() + BadgeGap;
    }
    return block;
}

qreal cardHeight(qreal width, bool selectMode, const CardContent& content)
{
    return chooseForm(width, selectMode, content).height + 2 * Inset;
}

CardParts cardParts(const QRectF& card, qreal selectModeProgress, const CardContent& content)
{
    CardParts parts;
    const Form form = chooseForm(card.width(), selectModeProgress > 0, content);
    const qreal top = card.top() + Inset;
    const qreal start = card.left() + Inset;
    const qreal end = card.right() - Inset;
    const qreal centreY = top + form.coverRow / 2;
    const qreal slide = (CheckCircleSize + Spacing) * selectModeProgress;

    if (selectModeProgress > 0)
        parts.checkCircle = QRectF(start - (CheckCircleSize + Spacing) + slide, centreY - CheckCircleSize / 2.0,
                                   CheckCircleSize, CheckCircleSize);
    parts.cover = QRectF(start + slide, centreY - CoverHeight / 2.0, CoverWidth, CoverHeight);

    const QSizeF badges = badgeBlockSize(content.badges, form.badgeRows);
    parts.badgeRows = form.badgeRows;
    qreal besideEnd = end;
    if (form.badgeRows > 0 && form.badgesBeside) {
        parts.badges = QRectF(QPointF(end - badges.width(), centreY - badges.height() / 2), badges);
        besideEnd = parts.badges.left() - Spacing;
    }

    // The title row: beside the cover, up to the badges; or a line of its own below it.
    qreal bottom = top + form.coverRow;
    QRectF titleRow;
    if (form.titleBeside) {
        titleRow = QRectF(QPointF(parts.cover.right() + Spacing, top), QPointF(besideEnd, bottom));
    } else {
        titleRow = QRectF(parts.cover.left(), bottom + LineGap, end - parts.cover.left(), content.titleLineHeight);
        bottom = titleRow.bottom();
    }
    parts.titleLines = form.titleBeside ? 2 : 1;
    if (form.badgeRows > 0 && !form.badgesBeside)
        parts.badges = QRectF(QPointF(end - badges.width(), bottom + LineGap), badges);

    qreal titleLeft = titleRow.left();
    if (content.hasTrophy) {
        parts.trophy = QRectF(titleLeft, titleRow.center().y() - TrophySize / 2.0, TrophySize, TrophySize);
        titleLeft = parts.trophy.right() + TrophyGap;
    }
    parts.title = QRectF(QPointF(titleLeft, titleRow.top()), QPointF(std::max(titleLeft, titleRow.right()), titleRow.bottom()));
    return parts;
}
