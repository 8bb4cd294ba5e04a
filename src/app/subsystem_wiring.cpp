/*
 * Fills the main window's registries with the program's parts: a factory for each kind of modal,
 * built from a parent widget and the content view state, factories for the curtain and the game
 * show, the toolbar's operations and the board's hooks. Several lambdas capture the window, or
 * objects reached through it, by reference, so they hold only while those objects live.
 * plugInSubsystems stores a freshly built set of toolbar operations, replacing any set already
 * there, while plugInGameShow reads the set back and adds to it, so plugInGameShow must run after
 * plugInSubsystems or its entry is lost.
 */
#include "app/subsystem_wiring.h"

#include "app/main_window.h"
#include "board/board_view.h"
#include "board/game_collection_view.h"
#include "exports/catalog_dialogs.h"
#include "exports/infographic_exporter.h"
#include "exports/ranking_sheet.h"
#include "extras/install_geese.h"
#include "extras/today_in_history_sheet.h"
#include "gameshow/backlog_game_show_coordinator.h"
#include "gameshow/curtain_transition_view.h"
#include "gameshow/show_audio_outputs.h"
#include "insightsview/insights_sheet.h"
#include "mainwindow/content_view.h"
#include "mainwindow/content_view_state.h"
#include "mainwindow/duplicates_alert.h"
#include "mainwindow/game_show_sequence.h"
#include "mainwindow/main_toolbar.h"
#include "mainwindow/metadata_refresher.h"
#include "mainwindow/modal_presenter.h"
#include "model/game.h"
#include "sheets/api_key_sheet.h"
#include "sheets/help_sheet.h"
#include "sheets/import_dialogs.h"
#include "sheets/search_sheet.h"
#include "transfer/backup_save_dialog.h"
#include "transfer/library_export.h"
#include "transfer/library_import.h"
#include "widgets/timed_steps.h"

void plugInSubsystems(MainWindow& window, const AppPaths& paths, std::function<void()> openAboutWindow)
{
    ModalPresenter& modals = window.modals();
    const ServiceEnvironment& services = window.services();
    LibraryImport& import = window.libraryImport();
    MetadataRefresher& refresher = window.metadataRefresher();

    // The environment is captured by value, so each factory holds its own copy; the import and the
    // refresher are captured by reference further down.
    modals.registerFactory(Modal::APIKeySheet,
                           [services](QWidget* parent, ContentViewState&) { return makeAPIKeySheet(parent, services); });
    modals.registerFactory(Modal::HelpSheet, [](QWidget* parent, ContentViewState&) { return makeHelpSheet(parent); });
    modals.registerFactory(Modal::AddGameSheet, [services](QWidget* parent, ContentViewState& state) {
        // Dereferences the state's target column, so the sheet can be opened only once one is set.
        return new SearchSheet(*state.targetColumn(), services, parent);
    });
    modals.registerFactory(Modal::InsightsSheet,
                           [inspector = window.inspectorEnvironment()](QWidget* parent, ContentViewState& state) {
                               return new InsightsSheet(state, Clock::system(), inspector, parent);
                           });
    modals.registerFactory(Modal::FileImporter, [&import](QWidget* parent, ContentViewState&) {
        return makeImportFileDialog(parent, import);
    });
    modals.registerFactory(Modal::SteamImportSheet, [&import](QWidget* parent, ContentViewState&) {
        return makeSteamImportPrompt(parent, import);
    });
    modals.registerFactory(Modal::DuplicatesAlert, [&import](QWidget* parent, ContentViewState&) {
        return makeDuplicatesAlert(parent, import);
    });
    modals.registerFactory(Modal::RankingSheet, [](QWidget* parent, ContentViewState& state) {
        return makeRankingSheet(parent, state);
    });
    modals.registerFactory(Modal::HistorySheet, [](QWidget* parent, ContentViewState& state) {
        return makeTodayInHistorySheet(parent, state);
    });
    presentImportProblems(window, import);

    window.contentView().setCurtainFactory([](const CurtainSpec& curtain) { return new CurtainTransitionView(curtain); });

    const GeeseHooks geese = installGeese(window.contentView());
    // When the collection view is not a GameCollectionView the cast yields null and the grid gets
    // no goose trigger.
    if (auto* grid = qobject_cast<GameCollectionView*>(window.contentView().detail()->collectionView()))
        grid->setOnTriggerGoose(geese.showToastyGoose);

    // Parented to the window, so it is deleted with it; the operation holds only the raw pointer.
    auto* backups = new LibraryExport(window.modelContext(), paths, &window);
    ToolbarOperations operations;
    operations.openAbout = std::move(openAboutWindow);
    operations.exportBackupPackage = [&window, backups] { exportBackupPackage(&window, *backups); };
    // The window's poster exporter finishes a running write before the window goes.
    auto* posters = new PosterExport(paths.ownPictureFolders(), services.timeouts, &window);
    operations.exportPoster = [&window, posters](QList<BoardColumn*> columns) {
        return InfographicExporter::exportPoster(&window, posters, std::move(columns));
    };
    operations.refreshSelectedGames = [&refresher] { refresher.refreshSelectedGames(); };
    // Held by a shared pointer, so every copy of the operation shares one generator, which lives
    // as long as any copy does.
    auto catalog = std::make_shared<PDFCatalogGenerator>(catalogDialogs(&window),
                                                         CatalogWriterSettings{paths.ownPictureFolders(), services.timeouts});
    operations.generateCatalog = [catalog](QList<BoardColumn*> columns, CatalogProgress progress) {
        return catalog->generateCatalog(std::move(columns), std::move(progress));
    };
    // One goose trigger serves the grid, the toolbar and the board alike.
    operations.showToastyGoose = geese.showToastyGoose;
    window.toolbar().setOperations(std::move(operations));

    BoardHooks hooks;
    hooks.refreshSingleGame = [&refresher](Game* game) { refresher.refreshSingleGame(game); };
    hooks.triggerGoose = geese.showToastyGoose;
    hooks.gooseImage = geese.gooseImage;
    window.boardView().setHooks(hooks);
}

void plugInGameShow(MainWindow& window, ShowAudio& audio, Clock& clock)
{
    window.contentView().setGameShowFactory(
        [&audio, &clock](ContentViewState& state, std::function<void(Game*)> exitAction) {
            auto* show = new BacklogGameShowCoordinator(state.columns(), audio.music(), audio.sounds(), clock);
            // The show is the connection's context, so the exit action is dropped with the show.
            QObject::connect(show, &BacklogGameShowCoordinator::exitRequested, show,
                             [exitAction = std::move(exitAction)](Game* winner) { exitAction(winner); });
            return show;
        });
    // Read back, amended and stored again, so the operations set by plugInSubsystems are kept.
    ToolbarOperations operations = window.toolbar().operations();
    operations.startBacklogRoulette = [&window] { startBacklogRoulette(window.state()); };
    window.toolbar().setOperations(std::move(operations));
}
