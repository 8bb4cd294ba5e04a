/*
 * Holds a board column's stored fields and the list of its games. Games join through gameJoined
 * and leave through gameLeft. Leaving only marks the list stale; the next call to games() or
 * compactIfNeeded drops entries whose column is elsewhere or that are no longer live. endOrder
 * relies on a cached highest order, which joins and upward moves raise and which leaving or moving
 * down from it clears; only then does highestOrder rescan. value and setValue expose the fields by
 * index.
 */
#include "model/board_column.h"

#include "model/game.h"
#include "store/model_context.h"

#include <algorithm>
#include <limits>

BoardColumn::BoardColumn(const QString& name, qint64 order, const QString& colorHex, ColumnCategory category)
    : m_name(name)
    , m_order(order)
    , m_colorHex(colorHex)
    , m_sortOptionRaw(rawValue(SortOption::Manual))
    , m_isCollapsed(false)
    , m_categoryRaw(rawValue(category))
{
}

ColumnCategory BoardColumn::category() const
{
    return columnCategoryFromRawValue(m_categoryRaw.value_or(rawValue(ColumnCategory::Uncategorized)))
        .value_or(ColumnCategory::Uncategorized);
}

void BoardColumn::setCategory(ColumnCategory category)
{
    setCategoryRaw(rawValue(category));
}

SortOption BoardColumn::sortOption() const
{
    return sortOptionFromRawValue(m_sortOptionRaw).value_or(SortOption::Manual);
}

void BoardColumn::setSortOption(SortOption option)
{
    setSortOptionRaw(rawValue(option));
}

const QList<Game*>& BoardColumn::games() const
{
    if (m_gamesNeedCompaction)
        compactGames();
    return m_games;
}

void BoardColumn::appendGame(Game* game)
{
    // Nothing is appended here; the list itself changes only through gameJoined.
    game->setColumn(this);
}

qint64 BoardColumn::endOrder(const Game* newcomer) const
{
    const qsizetype count = games().size();
    if (!m_highestOrder)
        m_highestOrder = highestOrder(nullptr);
    qint64 highest = *m_highestOrder;
    const bool joined = newcomer && newcomer->column() == this && newcomer->isLive();
    // A newcomer at or above the cached highest may be the one holding it, so the rescan leaves it
    // out. For example, with others at 2 and 4 and a newcomer at 9, highest becomes 4 and the end
    // is max(3, 5) = 5.
    if (joined && newcomer->order() >= highest)
        highest = highestOrder(newcomer);
    return std::max<qint64>(count, orderAfter(highest));
}

qint64 BoardColumn::orderAfter(qint64 order)
{
    return order < std::numeric_limits<qint64>::max() ? order + 1 : order;
}

qint64 BoardColumn::highestOrder(const Game* besides) const
{
    // With no games, or only `besides`, this stays at the lowest integer, so orderAfter gives
    // lowest + 1 and endOrder falls back to the count.
    qint64 highest = std::numeric_limits<qint64>::min();
    for (const Game* game : games()) {
        if (game != besides)
            highest = std::max(highest, game->order());
    }
    return highest;
}

void BoardColumn::gameOrderChanged(qint64 before, qint64 after)
{
    if (!m_highestOrder)
        return;
    // Moving to or above the cached highest raises it. Moving down from it may leave a lower
    // highest, so the cache is dropped and rebuilt on its next use.
    if (after >= *m_highestOrder)
        m_highestOrder = after;
    else if (before >= *m_highestOrder)
        m_highestOrder.reset();
}

void BoardColumn::compactGames() const
{
    m_games.removeIf([this](Game* g) { return g->column() != this || !g->isLive(); });
    m_gamesNeedCompaction = false;
}

void BoardColumn::compactIfNeeded() const
{
    if (m_gamesNeedCompaction)
        compactGames();
}

void BoardColumn::gameJoined(Game* game)
{
    m_games.append(game);
    if (m_highestOrder)
        m_highestOrder = std::max(*m_highestOrder, game->order());
    if (context())
        context()->noteMembershipChange(this);
    emitChanged(int(Field::Games));
}

void BoardColumn::gameLeft(Game* game)
{
    m_gamesNeedCompaction = true;
    if (m_highestOrder && game->order() >= *m_highestOrder)
        m_highestOrder.reset();
    if (context())
        context()->noteMembershipChange(this);
    emitChanged(int(Field::Games));
}

QVariant BoardColumn::value(int field) const
{
    switch (Field(field)) {
    case Field::Name: return m_name;
    case Field::Order: return m_order;
    case Field::ColorHex: return m_colorHex;
    case Field::SortOptionRaw: return m_sortOptionRaw;
    case Field::IsCollapsed: return m_isCollapsed;
    // A missing category reads as an invalid QVariant, which setValue turns back into none.
    case Field::CategoryRaw: return m_categoryRaw ? QVariant(*m_categoryRaw) : QVariant();
    case Field::Games: return {};
    }
    return {};
}

void BoardColumn::setValue(int field, const QVariant& v)
{
    switch (Field(field)) {
    case Field::Name: setName(v.toString()); break;
    case Field::Order: setOrder(v.toLongLong()); break;
    case Field::ColorHex: setColorHex(v.toString()); break;
    case Field::SortOptionRaw: setSortOptionRaw(v.toString()); break;
    case Field::IsCollapsed: setIsCollapsed(v.toBool()); break;
    case Field::CategoryRaw: setCategoryRaw(v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt); break;
    case Field::Games: break;
    }
}
