#pragma once

#include <QPointer>
#include <QWidget>

class BoardColumn;
class Game;
class GameDetailsPanelState;

// The shown game's column as a capsule: a dot of the column's colour and its name, on a
// faint tint of the colour with a light outline. Hidden while the game has no column;
// it follows moves, renames and recolouring. Display only.
class ColumnBadge : public QWidget
{
    Q_OBJECT

public:
    ColumnBadge(GameDetailsPanelState& panel, QWidget* parent = nullptr);

    QString text() const;
    QColor colour() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void watch(Game* game);
    void followColumn();

    QPointer<Game> m_game;
    QPointer<BoardColumn> m_column;
    QMetaObject::Connection m_gameConnection;
    QMetaObject::Connection m_columnConnection;
};
