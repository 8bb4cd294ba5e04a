/*
 * Paints and edits the rows of a Top 100 list. parts computes every rectangle of a row from the
 * row's rectangle and the font. paint, updateEditorGeometry and the list view's hit-testing all
 * read parts, so the layout lives in one place. In the personal list the badge becomes a
 * LibraryLineEdit whose commits and steps go to the model. m_editing marks the row whose field is
 * open, so paint leaves out that badge's own text. The widest rank is cached for each rank font.
 */
#include "insightsview/leaderboard_row_delegate.h"

#include "board/card_actions.h"
#include "insights/leaderboard.h"
#include "insightsview/leaderboard_model.h"
#include "model/game.h"
#include "widgets/cover_thumbnail.h"
#include "widgets/library_line_edit.h"
#include "widgets/palette_style.h"
#include "widgets/sheet_style.h"
#include "widgets/wrapped_lines.h"

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr int SideInset = 16;
constexpr int VerticalPadding = 4;
constexpr int PartSpacing = 12;
constexpr int TrophySize = 14;
constexpr int BadgeMinimumWidth = 40;
constexpr int BadgeTextPadding = 6;
constexpr qreal BadgeRadius = 6;
constexpr qreal CoverRadius = 4;
// A dynamic property marks a field that has not had its first text yet, so setEditorData selects
// all just once.
constexpr const char* FreshEditorProperty = "freshRatingField";

QColor toneColor(ScoreTone tone, const QPalette& palette)
{
    switch (tone) {
    case ScoreTone::Green: return SheetStyle::green(palette);
    case ScoreTone::Yellow: return PaletteStyle::yellow(palette);
    case ScoreTone::Red: return SheetStyle::red(palette);
    }
    // A value outside the three cases falls through to red.
    return SheetStyle::red(palette);
}

QColor badgeTextColor(ScoreTone tone)
{
    // Black text on the yellow badge, white on green and red.
    return tone == ScoreTone::Yellow ? Qt::black : Qt::white;
}

QFont rankFont(const QFont& base)
{
    return SheetStyle::headline(base);
}

QFont badgeFont(const QFont& base)
{
    QFont font = SheetStyle::subheadline(base);
    font.setBold(true);
    return font;
}

ScoreTone rowTone(const LeaderboardModel& model, const Game& game)
{
    // The tone follows the personal score in the personal list and the other score elsewhere.
    return scoreTone(leaderboardScore(game, model.isPersonal()));
}

} // namespace

LeaderboardRowDelegate::LeaderboardRowDelegate(LeaderboardModel& model, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{
}

LeaderboardRowDelegate::Parts LeaderboardRowDelegate::parts(int row, const QRect& rowRect, const QFont& font) const
{
    Parts parts;
    const Game* game = m_model.gameAt(row);
    if (!game)
        return parts;
    // The last pixel row is kept out of the content for the divider, which paint draws on the
    // row's bottom line.
    const QRect content = rowRect.adjusted(SideInset, VerticalPadding, -SideInset, -VerticalPadding - 1);
    const int middle = content.center().y();
    // Centres a part on the content's middle. For a row of 78 from sizeHint at top 0, content runs
    // from 4 to 72, so middle is 38. A 69-high cover then starts at 38 − 34 = 4 and fills the
    // content exactly.
    const auto centred = [middle](int left, int width, int height) {
        return QRect(left, middle - height / 2, width, height);
    };

    // Every row's rank column has the width of the widest rank, so all covers start at the same x.
    parts.rank = QRect(content.left(), content.top(), rankWidth(font), content.height());
    parts.cover = centred(parts.rank.right() + 1 + PartSpacing, CoverWidth, CoverHeight);
    int next = parts.cover.right() + 1 + PartSpacing;
    // The trophy is laid out only for a game in a column named Completed; without it the title
    // starts right after the cover.
    if (isNamedCompleted(game->column())) {
        parts.trophy = centred(next, TrophySize, TrophySize);
        next = parts.trophy.right() + 1 + PartSpacing;
    }

    const QFontMetrics badgeMetrics(badgeFont(font));
    const int badgeHeight = badgeMetrics.height() + 2 * VerticalPadding;
    // The personal badge has the field's fixed width so the editor fits it. Other badges take the
    // text's width plus padding, at least 40: text 20 wide gives max(40, 32) = 40.
    const int badgeWidth = m_model.isPersonal()
        ? FieldWidth
        : std::max(BadgeMinimumWidth,
                   badgeMetrics.horizontalAdvance(leaderboardBadgeText(*game, false)) + 2 * BadgeTextPadding);
    // The badge's right edge meets the content's right edge.
    parts.badge = centred(content.right() + 1 - badgeWidth, badgeWidth, badgeHeight);

    const QFont titleFont = SheetStyle::body(font);
    const QFontMetrics titleMetrics(titleFont);
    // The room between the cover or trophy and the badge, less one spacing, clamped to zero on a
    // narrow row.
    const int room = std::max(0, parts.badge.left() - PartSpacing - next);
    // One line: a title that holds line feeds shows its first, with an ellipsis.
    parts.titleText = wrappedLines(game->title(), titleFont, room, 1).value(0);
    // The title's rectangle is only as wide as the shown text, capped at the room, so a click past
    // a short title's end is not on the title.
    parts.title = centred(next, std::min(room, titleMetrics.horizontalAdvance(parts.titleText)), titleMetrics.height());
    return parts;
}

int LeaderboardRowDelegate::rankWidth(const QFont& font) const
{
    // Every row asks on every paint; the widest rank changes only with the font.
    const QFont ranks = rankFont(font);
    // Recomputed when never measured (-1) or when the rank font differs from the one measured.
    if (m_rankWidth < 0 || ranks != m_rankWidthFont) {
        const QFontMetricsF metrics(ranks);
        qreal widest = 0;
        // Each rank string is measured, since in a proportional font the widest is not known from
        // its length alone.
        for (int rank = 1; rank <= LeaderboardLength; ++rank)
            widest = std::max(widest, metrics.horizontalAdvance(leaderboardRankText(rank)));
        m_rankWidthFont = ranks;
        // Rounded up so a fractional advance is never cut off.
        m_rankWidth = int(std::ceil(widest));
    }
    return m_rankWidth;
}

void LeaderboardRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Game* game = m_model.gameAt(index.row());
    if (!game)
        return;
    const QPalette& palette = option.palette;
    const Parts at = parts(index.row(), option.rect, option.font);
    // Saved and restored so this row's font, pen and hints do not carry into the next item's
    // paint.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    painter->setFont(rankFont(option.font));
    painter->setPen(PaletteStyle::secondary(palette));
    // Rows count from zero, ranks from one.
    painter->drawText(at.rank, Qt::AlignLeft | Qt::AlignVCenter, leaderboardRankText(index.row() + 1));

    const GameListModel::Cover cover = m_model.cover(index.row());
    // Any phase but Success draws a grey rounded box where the cover goes.
    if (cover.phase == GameListModel::CoverPhase::Success) {
        // The thumbnail is made at the device's pixel ratio so it stays sharp on high-density
        // screens.
        const qreal ratio = painter->device()->devicePixelRatioF();
        painter->drawPixmap(at.cover.topLeft(), coverThumbnail(m_model.coverURL(index.row()), cover.image,
                                                               at.cover.size(), CoverRadius, ratio, false,
                                                               Qt::KeepAspectRatioByExpanding));
    } else {
        QPainterPath box;
        box.addRoundedRect(QRectF(at.cover), CoverRadius, CoverRadius);
        painter->fillPath(box, SheetStyle::grey(0.3));
    }

    if (!at.trophy.isEmpty())
        painter->drawPixmap(at.trophy.topLeft(),
                            SheetStyle::symbol(QStringLiteral("trophy.fill"), PaletteStyle::yellow(palette), TrophySize,
                                               painter->device()->devicePixelRatioF()));

    painter->setFont(SheetStyle::body(option.font));
    painter->setPen(PaletteStyle::primary(palette));
    painter->drawText(at.title, Qt::AlignLeft | Qt::AlignVCenter, at.titleText);

    const ScoreTone tone = rowTone(m_model, *game);
    QPainterPath badge;
    badge.addRoundedRect(QRectF(at.badge), BadgeRadius, BadgeRadius);
    // The badge is filled even for the edited row; the field's transparent base shows this fill.
    painter->fillPath(badge, toneColor(tone, palette));
    painter->setFont(badgeFont(option.font));
    painter->setPen(badgeTextColor(tone));
    const QString score = m_model.isPersonal() ? m_model.ratingFieldText(index.row()) : leaderboardBadgeText(*game, false);
    // The edited row's text is left out so it does not show through under the field's own text.
    if (index != m_editing)
        painter->drawText(at.badge, Qt::AlignCenter, score);

    painter->setPen(PaletteStyle::tertiary(palette));
    const int bottom = option.rect.bottom();
    // Half a pixel down puts the 1-pixel line squarely on the row's last pixel row, inset by
    // SideInset at both ends.
    painter->drawLine(QPointF(option.rect.left() + SideInset, bottom + 0.5),
                      QPointF(option.rect.right() + 1 - SideInset, bottom + 0.5));
    painter->restore();
}

QSize LeaderboardRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // Every row has one height: cover, padding above and below, and the divider's pixel, 69 + 8 +
    // 1 = 78.
    return QSize(CoverWidth, CoverHeight + 2 * VerticalPadding + 1);
}

QWidget* LeaderboardRowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const
{
    const Game* game = m_model.gameAt(index.row());
    if (!game || !m_model.isPersonal())
        return nullptr;
    // It writes into the library: what is typed is committed here at Return or when the
    // field is left, and by the field itself whenever it would be dropped (see
    // LibraryLineEdit).
    const QPersistentModelIndex at(index);
    // A persistent index follows the row if rows move while the field is open; each call reads its
    // current row.
    auto* field = new LibraryLineEdit([this, at](const QString& typed) { return m_model.commitRating(at.row(), typed); },
                                      [this, at](const QString& typed) { return m_model.ratingStep(at.row(), typed); },
                                      parent);
    field->setObjectName(QStringLiteral("ratingField"));
    field->setFrame(false);
    field->setAlignment(Qt::AlignCenter);
    field->setPlaceholderText(QStringLiteral("0"));
    field->setFont(badgeFont(option.font));
    // The badge painted under the field shows through it.
    QPalette palette = field->palette();
    // A transparent base lets the painted badge show through, and the text takes the badge's text
    // colour.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, badgeTextColor(rowTone(m_model, *game)));
    field->setPalette(palette);
    field->setProperty(FreshEditorProperty, true);
    // Marked here so paint stops drawing this badge's text while the field is open.
    m_editing = index;
    return field;
}

void LeaderboardRowDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The view asks again whenever the row changes (a cover arrives, an undo changes the
    // rating, a commit): typing is never overwritten, and otherwise the field shows what
    // the badge does, a committed text that still names the stored rating ("+90") as it
    // is.
    auto* field = qobject_cast<QLineEdit*>(editor);
    if (!field || !m_model.gameAt(index.row()) || field->isModified())
        return;
    const QString shown = m_model.ratingFieldText(index.row());
    // setText runs only when the text differs, so an unchanged field keeps its cursor and
    // selection.
    if (field->text() != shown)
        field->setText(shown);
    // The first fill selects everything, so typing replaces the shown rating.
    if (field->property(FreshEditorProperty).toBool()) {
        field->setProperty(FreshEditorProperty, false);
        field->selectAll();
    }
}

void LeaderboardRowDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    // Commits through m_model; the model argument is not used.
    if (auto* field = qobject_cast<QLineEdit*>(editor))
        m_model.commitRating(index.row(), field->text());
}

void LeaderboardRowDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                  const QModelIndex& index) const
{
    // The editor covers the badge exactly, using the same parts as paint.
    editor->setGeometry(parts(index.row(), option.rect, option.font).badge);
}

void LeaderboardRowDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    // Cleared only when the destroyed editor belongs to the marked row.
    if (index == m_editing)
        m_editing = QPersistentModelIndex();
    QStyledItemDelegate::destroyEditor(editor, index);
}
