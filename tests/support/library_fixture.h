#pragma once

#include "store/model_context.h"
#include "support/hang_guard.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFuture>
#include <QTest>
#include <QTimeZone>

#include <memory>

// Small helpers for tests that build a library by hand.

// Opens (or creates) a store; a failure fails the test.
inline std::unique_ptr<ModelContext> openLibrary(const QString& storePath)
{
    ModelContext::OpenResult result = ModelContext::open(storePath);
    EXPECT_FALSE(result.error.has_value()) << (result.error ? result.error->message.toStdString() : std::string());
    return std::move(result.context);
}

// Lets the event loop finish the current turn (closing its undo step and announcing it).
inline void endTurn()
{
    QCoreApplication::processEvents();
}

// Lets the event loop run until work that ends with a step on this thread is done.
inline bool finishOnThisThread(const QFuture<void>& work)
{
    return QTest::qWaitFor([&] { return work.isFinished(); }, HangGuardMs);
}

inline BoardColumn* addColumn(ModelContext& context, const QString& name, qint64 order = 0,
                              ColumnCategory category = ColumnCategory::Uncategorized)
{
    auto* column = new BoardColumn(name, order, QStringLiteral("#5E5CE6"), category);
    context.insert(column);
    return column;
}

// A game with a title, a position and a date added; the test sets the rest.
inline Game* addGame(ModelContext& context, BoardColumn* column, const QString& title, qint64 order = 0,
                     const QDateTime& dateAdded = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), QTimeZone::utc()))
{
    Game::Init init;
    init.title = title;
    init.order = order;
    init.dateAdded = dateAdded;
    init.column = column;
    auto* game = new Game(init);
    context.insert(game);
    return game;
}
