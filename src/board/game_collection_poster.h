#pragma once

#include <QStyledItemDelegate>

class ContentViewState;
class GameListModel;

// Paints the poster of one game in the grid, back to front: the cover filling a 2:3
// rounded rectangle (a title card with a controller while it loads, when it fails and
// when there is none), the frame in the colour of the game's column with its glow, the
// ring of the selected game, and a trophy for a game in a column named "Completed".
//
// A cell is its poster with the gap before it: half the gap to the left and right, the
// whole gap above.
class GameCollectionPoster : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr qreal CornerRadius = 12;

    GameCollectionPoster(ContentViewState& state, GameListModel& model, QObject* parent = nullptr);

    // The size of every cell for posters of this size.
    static QSize cellSize(const QSize& poster);
    // Where the poster stands in its cell.
    static QRect posterRect(const QRect& cell);

    // What the cover area of a row shows now.
    enum class Cover { Picture, TitleCard };
    Cover coverShown(int row) const;

    void setPosterSize(const QSize& size) { m_posterSize = size; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ContentViewState& m_state;
    GameListModel& m_model;
    QSize m_posterSize;
};
