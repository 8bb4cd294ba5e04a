#pragma once

#include "board/board_column_view.h"
#include "board/board_view.h"
#include "board/card_list_view.h"
#include "mainwindow/content_view_state.h"
#include "support/library_fixture.h"
#include "support/saved_grab.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMenu>

// A shown board of four columns: "Backlog" with three games in custom order, "Playing",
// "Completed" (finished, one game) and "Extra".

// A menu's entries as texts; a divider is "---" and its section title.
inline QStringList entries(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("---%1").arg(action->text()) : action->text());
    return texts;
}

inline QAction* entry(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// "A, B, C": readable when a test fails.
inline std::string titles(const QList<Game*>& games)
{
    QStringList result;
    for (const Game* game : games)
        result << game->title();
    return result.join(QStringLiteral(", ")).toStdString();
}

// Ends the turn and lets the work it queued for the next turn (a re-sort) run too.
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

class BoardViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        context = openLibrary(dir.filePath(QStringLiteral("default.store")));
        backlog = addColumn(*context, QStringLiteral("Backlog"), 0, ColumnCategory::Backlog);
        playing = addColumn(*context, QStringLiteral("Playing"), 1, ColumnCategory::Playing);
        completed = addColumn(*context, QStringLiteral("Completed"), 2, ColumnCategory::Finished);
        extra = addColumn(*context, QStringLiteral("Extra"), 3);
        for (const char* title : {"Banana", "Cherry", "Apple"})
            games << addGame(*context, backlog, QString::fromLatin1(title), games.size());
        finishedGame = addGame(*context, completed, QStringLiteral("Finished one"));
        settle();
        state = std::make_unique<ContentViewState>(context.get());
        state->recomputeFilterCaches();
        board = std::make_unique<BoardView>(*state, boardClock());
        board->resize(1000, 700);
        board->show();
        settle();
    }

    // What the board's timed steps run on.
    virtual Clock& boardClock() { return Clock::system(); }

    BoardColumnView* view(BoardColumn* column) const { return board->columnView(column); }

    QPoint cardCentre(BoardColumn* column, int row) const
    {
        CardListView* list = view(column)->cardList();
        return list->visualRect(list->model()->index(row, 0)).center();
    }

    TempDir dir;
    std::unique_ptr<ModelContext> context;
    BoardColumn* backlog = nullptr;
    BoardColumn* playing = nullptr;
    BoardColumn* completed = nullptr;
    BoardColumn* extra = nullptr;
    QList<Game*> games;
    Game* finishedGame = nullptr;
    std::unique_ptr<ContentViewState> state;
    std::unique_ptr<BoardView> board;
};

