#pragma once

#include "board/card_layout.h"

#include <QStyledItemDelegate>

#include <utility>

class BoardColumn;
class GameListModel;
class ContentViewState;

// Paints the card of one game: the cover (loading, shown or failed with a reload glyph),
// the title with a trophy in a column named "Completed", the platform badges in two rows
// and, in select mode, the check circle, each where the card's layout puts it. A card the
// search or filter leaves out is faint and grey; a selected one is highlighted. Every card
// has the same height.
class GameCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int CardHeight = 51;
    // A card and the gap below it.
    static constexpr int RowHeight = CardHeight + 8;
    static constexpr int CoverWidth = CardLayout::CoverWidth;
    static constexpr int CoverHeight = CardLayout::CoverHeight;

    GameCardDelegate(ContentViewState& state, GameListModel& model, const BoardColumn& column,
                     QObject* parent = nullptr);

    // 0 outside select mode, 1 in it; in between while the check circles slide in or out.
    void setSelectModeProgress(qreal progress) { m_selectModeProgress = progress; }
    qreal selectModeProgress() const { return m_selectModeProgress; }

    // The card within its row, and the cover within the card.
    static QRectF cardRect(const QRect& row);
    QRectF coverRect(const QRect& row) const;

    // Whether a cover was painted still loading since the last call.
    bool takePaintedLoadingCover() { return std::exchange(m_paintedLoadingCover, false); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    ContentViewState& m_state;
    GameListModel& m_model;
    const BoardColumn& m_column;
    qreal m_selectModeProgress = 0;
    mutable bool m_paintedLoadingCover = false;
};
