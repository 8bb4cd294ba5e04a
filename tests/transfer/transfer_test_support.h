#pragma once

#include "store/model_context.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <memory>

inline std::unique_ptr<ModelContext> openLibrary(const TempDir& dir)
{
    ModelContext::OpenResult result = ModelContext::open(dir.filePath(QStringLiteral("default.store")));
    EXPECT_FALSE(result.error.has_value());
    return std::move(result.context);
}

inline BoardColumn* addColumn(ModelContext& context, const QString& name, qint64 order,
                              ColumnCategory category = ColumnCategory::Uncategorized)
{
    auto* column = new BoardColumn(name, order, QStringLiteral("#5E5CE6"), category);
    context.insert(column);
    return column;
}

inline QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), QTimeZone::utc());
}

// A game with a title and a date added; the test sets the rest.
inline Game* addGame(ModelContext& context, BoardColumn* column, const QString& title, qint64 order = 0)
{
    Game::Init init;
    init.title = title;
    init.order = order;
    init.dateAdded = utc(2024, 1, 2, 3, 4, 5);
    init.column = column;
    auto* game = new Game(init);
    context.insert(game);
    return game;
}
