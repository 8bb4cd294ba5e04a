/*
 * Shared fixture for main-window tests: it clears stored settings, opens a library in a fresh
 * temporary folder and builds a ContentViewState over it. undoText reads the label of the top undo
 * step.
 */
#pragma once

#include "mainwindow/content_view_state.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <memory>

// A library and the view state of a window over it.
class WindowStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings().clear();
        context = openLibrary(store.filePath(QStringLiteral("default.store")));
        state = std::make_unique<ContentViewState>(context.get());
    }

    QString undoText() const { return context->undoStack()->undoText(); }

    TempDir store;
    std::unique_ptr<ModelContext> context;
    std::unique_ptr<ContentViewState> state;
};
