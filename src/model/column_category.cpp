/*
 * Maps column categories and sort options to and from the fixed texts they are stored and shown
 * as. Reading a text walks the all-cases arrays and compares each case's text, so a text is
 * recognised only when it matches exactly.
 */
#include "model/column_category.h"

const std::array<ColumnCategory, 6>& allColumnCategories()
{
    // As a function-local static, the array outlives every caller, so handing out a reference to
    // it holds.
    static constexpr std::array<ColumnCategory, 6> cases{
        ColumnCategory::Uncategorized, ColumnCategory::Playing,   ColumnCategory::Backlog,
        ColumnCategory::Finished,      ColumnCategory::Abandoned, ColumnCategory::Wishlist};
    return cases;
}

const std::array<SortOption, 4>& allSortOptions()
{
    static constexpr std::array<SortOption, 4> cases{SortOption::Manual, SortOption::Name,
                                                     SortOption::ReleaseDate, SortOption::DateAdded};
    return cases;
}

QString rawValue(ColumnCategory category)
{
    switch (category) {
    case ColumnCategory::Uncategorized: return QStringLiteral("Uncategorized");
    case ColumnCategory::Playing: return QStringLiteral("Playing");
    case ColumnCategory::Backlog: return QStringLiteral("Backlog / Unplayed");
    case ColumnCategory::Finished: return QStringLiteral("Finished");
    case ColumnCategory::Abandoned: return QStringLiteral("Abandoned");
    case ColumnCategory::Wishlist: return QStringLiteral("Wishlist");
    }
    // Reached only for a value outside the listed cases, such as one cast from an int. It gives an
    // empty text, which no case matches when read back.
    return {};
}

QString rawValue(SortOption option)
{
    switch (option) {
    case SortOption::Manual: return QStringLiteral("Custom Order");
    case SortOption::Name: return QStringLiteral("Name");
    case SortOption::ReleaseDate: return QStringLiteral("Release Date");
    case SortOption::DateAdded: return QStringLiteral("Date Added");
    }
    return {};
}

std::optional<ColumnCategory> columnCategoryFromRawValue(const QString& text)
{
    for (ColumnCategory category : allColumnCategories())
        if (rawValue(category) == text)
            return category;
    return std::nullopt;
}

std::optional<SortOption> sortOptionFromRawValue(const QString& text)
{
    for (SortOption option : allSortOptions())
        if (rawValue(option) == text)
            return option;
    return std::nullopt;
}
