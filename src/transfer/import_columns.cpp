#include "transfer/import_columns.h"

#include "store/model_context.h"

#include <array>
#include <utility>

namespace {

const QString kDefaultColor = QStringLiteral("#5E5CE6");

// The first part a lower-cased name contains decides its category.
const std::array<std::pair<const char*, ColumnCategory>, 8> kCategoryParts = {{
    {"complete", ColumnCategory::Finished},
    {"finish", ColumnCategory::Finished},
    {"play", ColumnCategory::Playing},
    {"nope", ColumnCategory::Abandoned},
    {"drop", ColumnCategory::Abandoned},
    {"wish", ColumnCategory::Wishlist},
    {"backlog", ColumnCategory::Backlog},
    {"backburn", ColumnCategory::Backlog},
}};

ColumnCategory categoryFor(const QString& list, const std::optional<QString>& given)
{
    if (given) {
        if (const auto category = columnCategoryFromRawValue(*given))
            return *category;
    }
    const QString lower = list.toLower();
    for (const auto& [part, category] : kCategoryParts)
        if (lower.contains(QLatin1String(part)))
            return category;
    return ColumnCategory::Uncategorized;
}

// The first column on the board, by position and then store order, that `matches`.
template <class Match>
BoardColumn* firstColumn(const QList<BoardColumn*>& columns, Match matches)
{
    BoardColumn* found = nullptr;
    for (BoardColumn* column : columns)
        if ((!found || column->order() < found->order()) && matches(column->name()))
            found = column;
    return found;
}

// The column of exactly the list's name; else one of that name in another letter case;
// else the first whose name holds it, so "Backlog" from another program's table finds
// "PC Backlog". A backup names its columns exactly, and a column of a longer name must
// never take the games of the one it names. An empty name is held by no name.
BoardColumn* findColumn(const QList<BoardColumn*>& columns, const QString& list)
{
    if (list.isEmpty())
        return nullptr;
    if (BoardColumn* exact = firstColumn(columns, [&](const QString& name) { return name == list; }))
        return exact;
    if (BoardColumn* sameLetters =
            firstColumn(columns, [&](const QString& name) { return name.compare(list, Qt::CaseInsensitive) == 0; }))
        return sameLetters;
    return firstColumn(columns, [&](const QString& name) { return name.contains(list, Qt::CaseInsensitive); });
}

} // namespace

QString importedColumnColor(const QString& list)
{
    const QString lower = list.toLower();
    if (lower == u"backlog")
        return QStringLiteral("#FF453A");
    if (lower == u"playing")
        return QStringLiteral("#FFD60A");
    if (lower == u"completed")
        return QStringLiteral("#30D158");
    if (lower == u"wishlist")
        return QStringLiteral("#BF5AF2");
    if (lower == u"nope")
        return QStringLiteral("#8E8E93");
    return kDefaultColor;
}

BoardColumn* findOrCreateColumn(ModelContext& context, const QString& list, const std::optional<QString>& category)
{
    if (BoardColumn* column = findColumn(context.columns(), list))
        return column;
    auto* column = new BoardColumn(list, context.columns().size(), importedColumnColor(list), categoryFor(list, category));
    context.insert(column);
    return column;
}
