#pragma once

#include <QPointer>
#include <QWidget>

class BoardColumn;
class Game;
class GameDetailsPanelState;

// The shown game's column as a capsule: a dot of the column's colour and its name, on a
// faint tint of the colour with a light outline. A name wider than the room given ends in
// an ellipsis. Hidden while the game has no column; it follows moves, renames and
// recolouring. Display only.
class ColumnBadge : public QWidget
{
    Q_OBJECT

public:
    ColumnBadge(GameDetailsPanelState& panel, QWidget* parent = nullptr);

    QString text() const;
    QColor colour() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The capsule around a name `nameWidth` wide.
    QSize capsuleSize(qreal nameWidth) const;
    void watch(Game* game);
    void followColumn();

    QPointer<Game> m_game;
    QPointer<BoardColumn> m_column;
    QMetaObject::Connection m_gameConnection;
    QMetaObject::Connection m_columnConnection;
};
