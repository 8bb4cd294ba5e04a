#include "app/subsystem_wiring.h"

#include "app/main_window.h"
#include "mainwindow/main_toolbar.h"
#include "mainwindow/modal_presenter.h"
#include "services/service_environment.h"
#include "sheets/api_key_sheet.h"
#include "sheets/help_sheet.h"
#include "transfer/backup_save_dialog.h"
#include "transfer/library_export.h"

// Still to plug in, each as its part of the program lands:
//   sheets, with `window.modals().registerFactory(Modal::…, factory)`:
//     AddGameSheet, SteamImportSheet, FileImporter, DuplicatesAlert (`makeDuplicatesAlert`
//     over the import's `DuplicateImport`), InsightsSheet, RankingSheet, HistorySheet;
//   toolbar operations, in `operations` below: startBacklogRoulette (with
//     `startBacklogRoulette(window.state())` once the content view has its game-show
//     and curtain factories), generateCatalog, exportPoster, refreshSelectedGames and
//     showToastyGoose (the board's goose pop-in, for "Move to...").
void plugInSubsystems(MainWindow& window, CredentialStore& credentials, const AppPaths& paths,
                      std::function<void()> openAboutWindow)
{
    ModalPresenter& modals = window.modals();
    modals.registerFactory(Modal::APIKeySheet, [&credentials](QWidget* parent, ContentViewState&) {
        return makeAPIKeySheet(parent, ServiceEnvironment(credentials));
    });
    modals.registerFactory(Modal::HelpSheet, [](QWidget* parent, ContentViewState&) { return makeHelpSheet(parent); });

    auto* backups = new LibraryExport(window.modelContext(), paths, &window);
    ToolbarOperations operations;
    operations.openAbout = std::move(openAboutWindow);
    operations.exportBackupPackage = [&window, backups] { exportBackupPackage(&window, *backups); };
    window.toolbar().setOperations(std::move(operations));
}
