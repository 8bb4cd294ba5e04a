#pragma once

#include "board/card_layout.h"

#include <QHash>
#include <QList>
#include <QSizeF>
#include <QStyledItemDelegate>

#include <utility>

class BoardColumn;
class Game;
class GameListModel;
class ContentViewState;

// Paints the card of one game: the cover (loading, shown or failed with a reload glyph),
// the title with a trophy in a column named "Completed", the platform badges in rows and,
// in select mode, the check circle, each where the card's layout puts it. A card the
// search or filter leaves out is faint and grey; a selected one is highlighted. A card is
// as tall as its layout makes it at the list's width: most are of the shortest height,
// and narrow ones grow for what they hold.
class GameCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The shortest card, and the gap between two cards.
    static constexpr int CardHeight = CardLayout::CoverHeight + 2 * CardLayout::Inset;
    static constexpr int CardGap = 8;
    // The shortest card and the gap below it.
    static constexpr int RowHeight = CardHeight + CardGap;
    static constexpr int CoverWidth = CardLayout::CoverWidth;
    static constexpr int CoverHeight = CardLayout::CoverHeight;

    GameCardDelegate(ContentViewState& state, GameListModel& model, const BoardColumn& column,
                     QObject* parent = nullptr);

    // 0 outside select mode, 1 in it; in between while the check circles slide in or out.
    // Cards have room for the circle (and may be taller) whenever it is anywhere but 0.
    void setSelectModeProgress(qreal progress) { m_selectModeProgress = progress; }
    qreal selectModeProgress() const { return m_selectModeProgress; }

    // The column was renamed: whether it is named "Completed" (its cards' trophy and
    // fade) is asked here, once, not for every card.
    void columnRenamed();
    // The list's width, which every row takes.
    void setRowWidth(int width) { m_rowWidth = width; }
    // The game's title or platforms changed, or it came or went (another may come where
    // it was): its card is measured afresh when next laid out.
    void forget(const Game* game);

    // The card within its row, and where the parts of the card of a model row stand in it.
    static QRectF cardRect(const QRect& row);
    CardParts partsOf(const QRect& row, int modelRow) const;

    // Whether a cover was painted still loading since the last call.
    bool takePaintedLoadingCover() { return std::exchange(m_paintedLoadingCover, false); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    CardContent content(const Game& game) const;

    ContentViewState& m_state;
    GameListModel& m_model;
    const BoardColumn& m_column;
    qreal m_selectModeProgress = 0;
    mutable bool m_paintedLoadingCover = false;
    int m_rowWidth = 0;
    qreal m_titleLineHeight;
    mutable TitleMinimumWidths m_titleMinimumWidths;
    // What a game's card holds, as its title and platforms were when measured.
    struct Measured
    {
        qreal titleMinimumWidth = 0;
        QList<QSizeF> badges;
    };
    // What a card's height depends on besides what it holds.
    struct Layout
    {
        int rowWidth = -1;
        bool selectMode = false;
        bool trophy = false;
        friend bool operator==(const Layout&, const Layout&) = default;
    };
    Measured& measured(const Game& game) const;
    mutable QHash<const Game*, Measured> m_measured;
    // Each card's height in the layout they were found for: a list lays out its rows
    // whenever one changes, and a small table of heights is the cheapest to look in.
    mutable Layout m_heightsFor;
    mutable QHash<const Game*, int> m_heights;
    mutable QHash<QString, QList<QSizeF>> m_badgeSizes;
    // Whether the column is named "Completed": its cards show the trophy and fade.
    bool m_isNamedCompleted = false;
};
