/*
 * Sets up a board's columns. It seeds three default columns into an empty context, and it fills in
 * the categories of uncategorized columns from keywords in their names, checked in a fixed order
 * of rules.
 */
#include "mainwindow/column_setup.h"

#include "store/model_context.h"

#include <array>
#include <utility>

void ensureDefaultColumns(ModelContext& context)
{
    // Any existing column, even a single one, stops the seeding, so the defaults are never mixed
    // into existing columns.
    if (!context.columns().isEmpty())
        return;
    context.insert(new BoardColumn(QStringLiteral("Backlog"), 0, QStringLiteral("#FF453A"), ColumnCategory::Backlog));
    context.insert(new BoardColumn(QStringLiteral("Playing"), 1, QStringLiteral("#FFD60A"), ColumnCategory::Playing));
    context.insert(new BoardColumn(QStringLiteral("Completed"), 2, QStringLiteral("#30D158"), ColumnCategory::Finished));
}

std::optional<ColumnCategory> categoryForColumnName(const QString& name)
{
    // Earlier rules win: "Play when finished" is a finished column.
    static const std::array<std::pair<QStringList, ColumnCategory>, 5> rules{{
        {{QStringLiteral("complete"), QStringLiteral("finish")}, ColumnCategory::Finished},
        {{QStringLiteral("play")}, ColumnCategory::Playing},
        {{QStringLiteral("nope"), QStringLiteral("drop")}, ColumnCategory::Abandoned},
        {{QStringLiteral("wish")}, ColumnCategory::Wishlist},
        {{QStringLiteral("backlog"), QStringLiteral("backburn")}, ColumnCategory::Backlog},
    }};
    // Matching is by substring of the lower-cased name, so "Replaying" matches "play" and
    // "Dropped" matches "drop".
    const QString lowered = name.toLower();
    for (const auto& [keywords, category] : rules) {
        for (const QString& keyword : keywords) {
            if (lowered.contains(keyword))
                return category;
        }
    }
    return std::nullopt;
}

void inferColumnCategories(const QList<BoardColumn*>& columns)
{
    for (BoardColumn* column : columns) {
        // Only uncategorized columns change, and a name with no keyword stays uncategorized.
        if (column->category() != ColumnCategory::Uncategorized)
            continue;
        if (const std::optional<ColumnCategory> category = categoryForColumnName(column->name()))
            column->setCategory(*category);
    }
}
