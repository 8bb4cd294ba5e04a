#include "model/board_column.h"

#include "model/game.h"
#include "store/model_context.h"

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
    game->setColumn(this);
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
    if (context())
        context()->noteMembershipChange(this);
    emitChanged(int(Field::Games));
}

void BoardColumn::gameLeft(Game*)
{
    m_gamesNeedCompaction = true;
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
