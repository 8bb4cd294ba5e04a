#pragma once

#include <QString>

#include <array>
#include <optional>

// The kind of list a column is; stored and shown as its raw text.
enum class ColumnCategory { Uncategorized, Playing, Backlog, Finished, Abandoned, Wishlist };

// The order of a column's cards; stored and shown as its raw text.
enum class SortOption { Manual, Name, ReleaseDate, DateAdded };

QString rawValue(ColumnCategory category);
QString rawValue(SortOption option);

// The case whose raw text equals the text exactly (case-sensitive, untrimmed), or none.
std::optional<ColumnCategory> columnCategoryFromRawValue(const QString& text);
std::optional<SortOption> sortOptionFromRawValue(const QString& text);

// Every case in menu order.
const std::array<ColumnCategory, 6>& allColumnCategories();
const std::array<SortOption, 4>& allSortOptions();
