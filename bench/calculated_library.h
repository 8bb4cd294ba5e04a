#pragma once

#include "insights/insights_view_model.h"
#include "mainwindow/content_view_state.h"
#include "model/game.h"
#include "store/model_context.h"
#include "support/sample_library.h"
#include "support/temp_dir.h"

#include <memory>

// The sample library written to a store and opened again, every cover one of a few local
// pictures, with a window's state over it and the statistics calculated once, as the
// insights sheet does.
struct CalculatedLibrary
{
    std::unique_ptr<TempDir> dir;
    std::unique_ptr<ModelContext> context;
    std::unique_ptr<ContentViewState> window;
    std::unique_ptr<InsightsViewModel> model;

    static std::unique_ptr<CalculatedLibrary> build(int gameCount, int coverCount)
    {
        auto library = std::make_unique<CalculatedLibrary>();
        library->dir = std::make_unique<TempDir>();
        const QString path = library->dir->filePath(QStringLiteral("default.store"));
        {
            std::unique_ptr<ModelContext> built = openSampleLibrary(
                path, {.gameCount = gameCount,
                       .mediaFolder = library->dir->filePath(QStringLiteral("covers")),
                       .localCoverCount = coverCount});
            const QList<Game*> games = built->games();
            for (int i = coverCount; i < games.size(); ++i)
                games[i]->setCoverURL(games[i % coverCount]->coverURL());
            built->processPendingChanges();
            built->save();
        }
        library->context = ModelContext::open(path).context;
        library->window = std::make_unique<ContentViewState>(library->context.get());
        library->model = std::make_unique<InsightsViewModel>();
        library->model->calculate(library->window->columns());
        return library;
    }
};
