#pragma once

#include "store/model_context.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

inline std::unique_ptr<ModelContext> openStore(const QString& path)
{
    ModelContext::OpenResult result = ModelContext::open(path);
    EXPECT_FALSE(result.error.has_value()) << (result.error ? result.error->message.toStdString() : std::string());
    return std::move(result.context);
}

// Lets the event loop finish the current turn (closing its undo step and announcing it).
inline void endTurn()
{
    QCoreApplication::processEvents();
}

inline BoardColumn* addColumn(ModelContext& context, const QString& name, int order = 0)
{
    auto* column = new BoardColumn(name, order, QStringLiteral("#5E5CE6"));
    context.insert(column);
    return column;
}

inline Game* addGame(ModelContext& context, BoardColumn* column, const QString& title, int order = 0)
{
    Game::Init init;
    init.title = title;
    init.order = order;
    init.dateAdded = QDateTime(QDate(2025, 3, 1), QTime(10, 0));
    init.column = column;
    auto* game = new Game(init);
    context.insert(game);
    return game;
}
