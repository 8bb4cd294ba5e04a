#pragma once

#include "inspector/game_details_panel_state.h"
#include "inspector/inspector_preset.h"
#include "inspector/inspector_services.h"
#include "inspector/media_store.h"
#include "mainwindow/content_view_state.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"
#include "widgets/brindle_image_cache.h"

#include <QFuture>
#include <QPromise>
#include <QSettings>

#include <gtest/gtest.h>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

// Lets finished answers reach their awaiting coroutines and the store close its turn.
inline void settle()
{
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
}

// Stand-in services: they record what they are asked and answer with the values set
// here, at once or, while answers are held, when the test releases them.
class FakeInspectorServices
{
public:
    std::optional<QList<RAWGScreenshot>> screenshots = QList<RAWGScreenshot>{{1, QStringLiteral("https://shots/1.jpg")}};
    QStringList images{QStringLiteral("https://igdb/cover.jpg")};
    std::optional<QString> verticalCover = QStringLiteral("https://igdb/vertical.jpg");

    QList<qint64> screenshotRequests;
    QList<std::pair<QString, std::optional<qint64>>> imageRequests;
    QStringList verticalCoverRequests;
    // The games the refresh was asked for.
    QList<QPointer<Game>> refreshes;
    RefreshOutcome refreshOutcome; // what every refresh comes to

    // Answers to the requests from now on wait, until released.
    void holdAnswers()
    {
        m_gates.push_back(std::make_unique<QPromise<void>>());
        m_gates.back()->start();
    }
    // Releases the answers held since the last holdAnswers; the older ones stay held.
    void releaseLatestAnswers()
    {
        if (m_gates.empty())
            return;
        m_gates.back()->finish();
        m_gates.pop_back();
        settle();
    }
    void releaseAnswers()
    {
        while (!m_gates.empty())
            releaseLatestAnswers();
    }

    InspectorServices services()
    {
        InspectorServices services;
        services.fetchScreenshots = [this](qint64 id) {
            screenshotRequests.append(id);
            return answer(gate(), screenshots);
        };
        services.fetchIGDBImages = [this](QString title, std::optional<qint64> igdbID) {
            imageRequests.append({title, igdbID});
            return answer(gate(), images);
        };
        services.fetchIGDBVerticalCover = [this](QString title) {
            verticalCoverRequests.append(title);
            return answer(gate(), verticalCover);
        };
        // Like the real refresh: names its step, then writes into a game that still exists.
        services.refreshMetadata = [this](QPointer<Game> game, ModelContext* undoManager) {
            refreshes.append(game);
            return refresh(gate(), game, undoManager, refreshOutcome);
        };
        return services;
    }

private:
    QFuture<void> gate() const { return m_gates.empty() ? QtFuture::makeReadyFuture() : m_gates.back()->future(); }

    template <class T>
    static QCoro::Task<T> answer(QFuture<void> gate, T value)
    {
        co_await gate;
        co_return value;
    }

    static QCoro::Task<RefreshOutcome> refresh(QFuture<void> gate, QPointer<Game> game, ModelContext* undoManager,
                                               RefreshOutcome outcome)
    {
        co_await gate;
        if (!game || !game->isLive() || outcome.gotNothing)
            co_return outcome;
        if (undoManager)
            undoManager->setActionName(QStringLiteral("Refresh Game Metadata"));
        game->setAboutGame(QStringLiteral("Refreshed"));
        co_return outcome;
    }

    std::vector<std::unique_ptr<QPromise<void>>> m_gates;
};

// A library with one column and two games, the window's state over it, media and
// documents folders, and a panel state showing the first game.
class InspectorTest : public ::testing::Test
{
protected:
    InspectorTest()
    {
        QSettings().remove(SavedInspectorPresetWidthKey);
        BrindleImageCache::shared().setLocalFolders({mediaFolder(), documentsFolder()});
        context = openLibrary(storeFolder.filePath(QStringLiteral("default.store")));
        column = addColumn(*context, QStringLiteral("Backlog"));
        game = addGame(*context, column, QStringLiteral("Outer Wilds"));
        other = addGame(*context, column, QStringLiteral("Tunic"), 1);
        window = std::make_unique<ContentViewState>(context.get());
        endTurn();
    }
    ~InspectorTest() override { QSettings().remove(SavedInspectorPresetWidthKey); }

    QString mediaFolder() const { return files.filePath(QStringLiteral("Application Support/BrindlemoorMedia")); }
    QString documentsFolder() const { return files.filePath(QStringLiteral("Brindlemoor/Documents")); }
    // Its copies share the files detached in this test, as the window's do.
    MediaStore media() const { return mediaStore; }
    // The session's end: what the main window does when it goes.
    void endSession()
    {
        context->undoStack()->clear();
        mediaStore.removeDetachedMediaFiles(context->games());
    }

    std::unique_ptr<GameDetailsPanelState> makePanel(Game* shown, ModelContext* undoManager)
    {
        return std::make_unique<GameDetailsPanelState>(shown, *window, undoManager, media(), fake.services());
    }

    // The shown game gets an id the services know, and they answer with these pictures.
    void offerWebPictures(const QStringList& screenshots, const QStringList& igdbCovers)
    {
        game->setRawgID(7);
        QList<RAWGScreenshot> shots;
        for (const QString& image : screenshots)
            shots.append({shots.size() + 1, image});
        fake.screenshots = shots;
        fake.images = igdbCovers;
    }

    // The text of the last undo step.
    QString lastUndoName() const
    {
        const QUndoStack* stack = context->undoStack();
        return stack->index() ? stack->text(stack->index() - 1) : QString();
    }

    TempDir storeFolder;
    TempDir files; // its path has a space on the way to the media folder
    MediaStore mediaStore{mediaFolder(), documentsFolder()};
    std::unique_ptr<ModelContext> context;
    BoardColumn* column = nullptr;
    Game* game = nullptr;
    Game* other = nullptr;
    std::unique_ptr<ContentViewState> window;
    FakeInspectorServices fake;
};
