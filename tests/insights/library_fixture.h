#pragma once

#include "store/model_context.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A small board in a fresh store, built game by game: only records a context owns
// take part in the column/game relationship the statistics read.
class LibraryFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ModelContext::OpenResult result = ModelContext::open(m_dir.filePath(QStringLiteral("default.store")));
        ASSERT_TRUE(result.context) << (result.error ? result.error->message.toStdString() : std::string());
        m_context = std::move(result.context);
    }

    BoardColumn* addColumn(ColumnCategory category, const QString& name = QStringLiteral("Column"))
    {
        auto* column = new BoardColumn(name, m_context->columns().size(), QStringLiteral("#5E5CE6"), category);
        m_context->insert(column);
        m_columns.append(column);
        return column;
    }

    // A game with nothing set but what `fill` sets; a game with no release date, no time,
    // no price and no platforms unless asked for.
    Game* addGame(BoardColumn* column, const std::function<void(Game::Init&)>& fill = {})
    {
        Game::Init init;
        init.title = QStringLiteral("Game %1").arg(m_context->games().size() + 1);
        init.dateAdded = QDateTime(QDate(2025, 3, 1), QTime(10, 0));
        if (fill)
            fill(init);
        init.column = column;
        auto* game = new Game(init);
        m_context->insert(game);
        return game;
    }

    ModelContext& context() { return *m_context; }
    // The columns in the order they were added.
    const QList<BoardColumn*>& columns() const { return m_columns; }

private:
    TempDir m_dir;
    std::unique_ptr<ModelContext> m_context;
    QList<BoardColumn*> m_columns;
};
