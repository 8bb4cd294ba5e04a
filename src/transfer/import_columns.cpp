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

// The first column on the board, by position and then store order, whose name holds the
// list name. An empty name is held by no name.
BoardColumn* findColumn(const QList<BoardColumn*>& columns, const QString& list)
{
    if (list.isEmpty())
        return nullptr;
    BoardColumn* found = nullptr;
    for (BoardColumn* column : columns)
        if ((!found || column->order() < found->order()) && column->name().contains(list, Qt::CaseInsensitive))
            found = column;
    return found;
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
