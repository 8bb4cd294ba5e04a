#pragma once

#include "insightsview/insights_sheet.h"
#include "mainwindow/content_view_state.h"
#include "model/game.h"
#include "support/hang_guard.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"
#include "support/test_clock.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTest>

#include <functional>
#include <memory>

// A library, the view state of a window over it, and insights sheets on a test clock.
class InsightsViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings().clear();
        context = openLibrary(store.filePath(QStringLiteral("default.store")));
        ASSERT_TRUE(context);
    }

    ContentViewState& window()
    {
        if (!m_window)
            m_window = std::make_unique<ContentViewState>(context.get());
        return *m_window;
    }

    BoardColumn* column(const QString& name, ColumnCategory category = ColumnCategory::Backlog)
    {
        return addColumn(*context, name, qint64(context->columns().size()), category);
    }

    // A game with the given own rating and critic score, set up further by `fill`.
    Game* game(BoardColumn* column, const QString& title, qint64 myRating = 0,
               std::optional<qint64> metascore = std::nullopt, const std::function<void(Game&)>& fill = {})
    {
        Game* g = addGame(*context, column, title, qint64(column ? column->games().size() : 0));
        g->setMyRating(myRating);
        g->setMetascore(metascore);
        if (fill)
            fill(*g);
        return g;
    }

    // Settles what was set up, so the sheet starts from a quiet library and undo stack.
    void settle()
    {
        context->processPendingChanges();
        context->undoStack()->clear();
    }

    // A sheet shown offscreen; its calculation waits for the test clock.
    std::unique_ptr<InsightsSheet> showSheet()
    {
        settle();
        auto sheet = std::make_unique<InsightsSheet>(window(), clock, inspector);
        sheet->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet.get(), HangGuardMs));
        return sheet;
    }

    // Shows a sheet and lets its calculation run.
    std::unique_ptr<InsightsSheet> calculatedSheet()
    {
        auto sheet = showSheet();
        clock.advance(InsightsSheet::CalculationDelaySeconds);
        return sheet;
    }

    static void storeSetting(const char* key, const QVariant& value) { QSettings().setValue(QLatin1String(key), value); }

    TempDir store;
    std::unique_ptr<ModelContext> context;
    TestClock clock;
    // Images the user picks are copied into the store's folder.
    InspectorEnvironment inspector{
        MediaStore(store.filePath(QStringLiteral("media")), store.filePath(QStringLiteral("documents"))), {}};

private:
    std::unique_ptr<ContentViewState> m_window;
};
