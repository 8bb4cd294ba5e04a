#pragma once

#include "model/column_category.h"
#include "model/model_record.h"

#include <QList>

#include <optional>

class Game;

// One column of the board. It owns its games: deleting a column deletes them.
class BoardColumn : public ModelRecord
{
    Q_OBJECT

public:
    // The persisted properties in schema order; `Games` is the relationship, announced
    // when a game joins or leaves the column.
    enum class Field { Name, Order, ColorHex, SortOptionRaw, IsCollapsed, CategoryRaw, Games };
    Q_ENUM(Field)
    static constexpr int FieldCount = 6; // the stored fields; the games follow from Game::column

    BoardColumn(const QString& name, qint64 order, const QString& colorHex,
                ColumnCategory category = ColumnCategory::Uncategorized);

    QString name() const { return m_name; }
    qint64 order() const { return m_order; }
    QString colorHex() const { return m_colorHex; }
    QString sortOptionRaw() const { return m_sortOptionRaw; }
    bool isCollapsed() const { return m_isCollapsed; }
    std::optional<QString> categoryRaw() const { return m_categoryRaw; }

    void setName(const QString& v) { assign(m_name, v, int(Field::Name)); }
    void setOrder(qint64 v) { assign(m_order, v, int(Field::Order)); }
    void setColorHex(const QString& v) { assign(m_colorHex, v, int(Field::ColorHex)); }
    void setSortOptionRaw(const QString& v) { assign(m_sortOptionRaw, v, int(Field::SortOptionRaw)); }
    void setIsCollapsed(bool v) { assign(m_isCollapsed, v, int(Field::IsCollapsed)); }
    void setCategoryRaw(const std::optional<QString>& v) { assign(m_categoryRaw, v, int(Field::CategoryRaw)); }

    // A missing or unknown raw text reads as Uncategorized, respectively Custom Order.
    ColumnCategory category() const;
    void setCategory(ColumnCategory category);
    SortOption sortOption() const;
    void setSortOption(SortOption option);

    // The live games of this column, in no particular order.
    const QList<Game*>& games() const;
    // Moves the game into this column (sets its column).
    void appendGame(Game* game);
    // The order that puts a game after every other game of this column: one above the
    // highest of their orders, or the number of games the column holds where that is
    // more. Orders have gaps (a game that leaves leaves one), so the count alone may be
    // an order a card already has. `newcomer`, once it has joined, is counted among the
    // games, but the order it brought along is no other card's. Looks at each game at
    // most once, and at none while games only join or move up.
    qint64 endOrder(const Game* newcomer = nullptr) const;
    // The order one after `order`. Nothing lies above the top of the range (a restored
    // package may hold any order): a game put there shares the end.
    static qint64 orderAfter(qint64 order);

    int fieldCount() const override { return FieldCount; }
    QVariant value(int field) const override;
    void setValue(int field, const QVariant& value) override;

Q_SIGNALS:
    void changed(BoardColumn::Field field);

private:
    friend class Game;
    friend class ModelContext;
    friend class StoreReader;
    BoardColumn() = default; // for the store's reader
    void emitChanged(int field) override { Q_EMIT changed(Field(field)); }

    // Membership bookkeeping for Game::column's inverse. Leaving is lazy: the entry
    // stays until the list is next read, so moving thousands of games stays linear.
    // A joining game must be compacted away first while it still reads as stale
    // (before its column is set or before it is live again), so it is never listed twice.
    void compactIfNeeded() const;
    void gameJoined(Game* game);
    void gameLeft(Game* game);
    void compactGames() const;
    void gameOrderChanged(qint64 before, qint64 after);
    qint64 highestOrder(const Game* besides) const;

    QString m_name;
    qint64 m_order = 0;
    QString m_colorHex;
    QString m_sortOptionRaw;
    bool m_isCollapsed = false;
    std::optional<QString> m_categoryRaw;

    mutable QList<Game*> m_games;
    mutable bool m_gamesNeedCompaction = false;
    // The highest order among the games (the lowest integer while there are none), kept
    // up as games join or move up, and forgotten when the game that had it leaves or
    // moves down.
    mutable std::optional<qint64> m_highestOrder;
};
