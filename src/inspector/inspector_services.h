#pragma once

#include "inspector/media_store.h"
#include "mainwindow/game_metadata_refresh.h"
#include "services/service_records.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class Game;
class ModelContext;
struct ServiceEnvironment;

// What the inspector asks of the web services. Each lookup runs on a service facade of
// its own; tests hand in their own answers.
struct InspectorServices
{
    // The screenshots for a service id: IGDB's for a negative id, RAWG's otherwise;
    // none when the lookup failed.
    using ScreenshotsLookup = std::function<QCoro::Task<std::optional<QList<RAWGScreenshot>>>(qint64 gameID)>;
    // IGDB's cover and artwork pictures for a title (and IGDB id when known).
    using ImagesLookup = std::function<QCoro::Task<QStringList>(QString title, std::optional<qint64> igdbID)>;
    // Brings a game's metadata up to date; names its undo step with `undoManager`. Says
    // whether it got nothing, and why.
    using MetadataRefresh = std::function<QCoro::Task<RefreshOutcome>(QPointer<Game> game, ModelContext* undoManager)>;

    ScreenshotsLookup fetchScreenshots;
    ImagesLookup fetchIGDBImages;
    VerticalCoverLookup fetchIGDBVerticalCover;
    MetadataRefresh refreshMetadata;

    // Every lookup on a fresh NetworkManager over `environment`.
    static InspectorServices over(const ServiceEnvironment& environment);
};
