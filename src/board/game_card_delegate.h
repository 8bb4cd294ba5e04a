#pragma once

#include "board/card_layout.h"

#include <QHash>
#include <QList>
#include <QSet>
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
    // A card as tall as its cover, and the gap between two cards. It is the shortest card
    // wherever the title's two lines are no taller than the cover; in a font of taller
    // lines the shortest card is as tall as those two lines.
    static constexpr int CardHeight = CardLayout::CoverHeight + 2 * CardLayout::Inset;
    static constexpr int CardGap = 8;
    // A card as tall as its cover and the gap below it: the rows' height until cards are
    // measured.
    static constexpr int RowHeight = CardHeight + CardGap;
    static constexpr int CoverWidth = CardLayout::CoverWidth;
    static constexpr int CoverHeight = CardLayout::CoverHeight;

    GameCardDelegate(ContentViewState& state, GameListModel& model, const BoardColumn& column,
                     QObject* parent = nullptr);

    // 0 outside select mode, 1 in it; in between while the check circles slide in or out.
    // Cards have room for the circle (and may be taller) whenever it is anywhere but 0.
    void setSelectModeProgress(qreal progress);
    qreal selectModeProgress() const { return m_selectModeProgress; }

    // The column was renamed: whether it is named "Completed" (its cards' trophy and
    // fade) is asked here, once, not for every card.
    void columnRenamed();
    // The list's width, which every row takes.
    void setRowWidth(int width);
    // The game's title or platforms changed, or it came or went (another may come where
    // it was): its card is measured afresh when next shown.
    void forget(const Game* game);

    // Measures the cards of rows `first` to `last` that are not measured at the list's
    // width yet (or were forgotten since). Whether every row's height may have changed:
    // the width, select mode or name changed, or the estimate did.
    bool measureRows(int first, int last);
    bool isMeasured(int row) const;
    // The row's height: its card's if measured, else the estimate, the most common
    // height of the first cards measured at this width.
    int rowHeight(int row) const;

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
    void setLayout(const Layout& layout);
    mutable QHash<const Game*, Measured> m_measured;
    // The heights of the cards measured in this layout. A column of 20,000 cards is laid
    // out whenever its width changes, but only the few in view are measured: the others
    // are estimated as the most common of the first cards measured at that width, which
    // at a board's widths is nearly every card.
    Layout m_layout;
    mutable QHash<const Game*, int> m_heights;
    QSet<const Game*> m_toMeasureAgain;
    int m_estimatedHeight = RowHeight;
    bool m_isEstimateSet = false;
    // The rows were laid out with heights no longer known (a new layout, measures let go).
    mutable bool m_isLayoutStale = false;
    mutable QHash<QString, QList<QSizeF>> m_badgeSizes;
    // Whether the column is named "Completed": its cards show the trophy and fade.
    bool m_isNamedCompleted = false;
};
