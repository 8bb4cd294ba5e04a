#include "app/main_window.h"

#include "app/app_events.h"
#include "app/save_failure_banner.h"
#include "board/board_view.h"
#include "board/game_collection_view.h"
#include "inspector/install_inspector.h"
#include "mainwindow/add_game_trigger.h"
#include "mainwindow/api_rate_limit_banner.h"
#include "mainwindow/column_alerts.h"
#include "mainwindow/content_view.h"
#include "mainwindow/content_view_state.h"
#include "mainwindow/main_toolbar.h"
#include "mainwindow/metadata_refresher.h"
#include "mainwindow/modal_presenter.h"
#include "mainwindow/notice_host.h"
#include "mainwindow/refresh_notice.h"
#include "mainwindow/startup_tasks.h"
#include "sheets/fix_match_sheet.h"
#include "sheets/search_sheet.h"
#include "store/app_paths.h"
#include "store/model_context.h"
#include "transfer/library_import.h"
#include "widgets/pending_edit.h"

#include <QMenuBar>

MainWindow::MainWindow(ModelContext& context, const AppPaths& paths, ServiceEnvironment services, Clock& typingClock,
                       QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_services(std::move(services))
    , m_media(paths.mediaFolder(), paths.documentsFolder())
    , m_inspector{.media = m_media,
                  .services = InspectorServices::over(m_services),
                  .makeFixMatchSheet = [services = m_services](Game* game, QWidget* parent) -> QDialog* {
                      return new FixMatchSheet(*game, services, parent);
                  },
                  .typingClock = &typingClock}
    , m_state(new ContentViewState(&context, this))
    , m_content(new ContentView(*m_state, paths.documentsFolder(), this))
    , m_board(new BoardView(*m_state))
    , m_modals(new ModalPresenter(*m_state, this))
    , m_toolbar(new MainToolbar(*m_state, *m_modals, this))
    , m_import(new LibraryImport(context, *m_state, m_services, paths.documentsFolder(), this))
    , m_refresher(new MetadataRefresher(*m_state, m_services))
{
    // Its runs write into the state, so it goes with it.
    m_refresher->setParent(m_state);
    setCentralWidget(m_content);
    addToolBar(m_toolbar);
    m_content->setBoardView(m_board);
    m_content->setCollectionView(new GameCollectionView(*m_state));
    installInspector(*m_content, m_inspector);
    // The monitor the window's services report to.
    m_content->noticeHost()->addNotice(new APIRateLimitBanner(*m_services.monitor));
    m_content->noticeBar()->addNotice(new SaveFailureBanner(context));
    auto* refreshNotice = new RefreshNotice;
    m_content->detail()->addNotice(refreshNotice);
    connect(m_refresher, &MetadataRefresher::gotNothing, refreshNotice, &RefreshNotice::showMessage);
    m_modals->registerFactory(Modal::RenameColumnAlert, makeRenameColumnAlert);
    m_modals->registerFactory(Modal::NewColumnAlert, makeNewColumnAlert);
    // What is typed belongs to the game it was typed for, also when an action takes that
    // game away before the typing paused.
    connect(&context, &ModelContext::aboutToTakeRecordsAway, this, [this] { commitPendingEdits(*this); });
    connect(&AppEvents::instance(), &AppEvents::triggerAddGame, m_state,
            [state = m_state] { handleTriggerAddGame(*state); });
    // The show and the march hold the window: its menus take no commands (Quit, which
    // every window takes, still works), nor does the toolbar (MainToolbar).
    connect(m_state, &ContentViewState::isShowRunningChanged, this,
            [this](bool running) { menuBar()->setEnabled(!running); });
    // Its size of its own; the application then fits it to the screen or puts it back
    // where the user left it (WindowGeometryKeeper).
    resize(1200, 800);
}

void MainWindow::setVisible(bool visible)
{
    if (visible && !isVisible())
        m_content->startupTasks().prepareAppearance();
    QMainWindow::setVisible(visible);
}

MainWindow::~MainWindow()
{
    m_context.undoStack()->clear();
    // Only while the store holds what the window showed: edits given up at quit may have
    // left references in the store to a file detached here.
    if (m_context.save() && !m_context.hasDiscardedChanges())
        m_media.removeDetachedMediaFiles(m_context.games());
}

SearchSheet* MainWindow::addGameSheet() const
{
    return qobject_cast<SearchSheet*>(m_modals->dialog(Modal::AddGameSheet));
}
