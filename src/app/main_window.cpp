#include "app/main_window.h"

#include "app/app_events.h"
#include "app/app_paths.h"
#include "app/save_failure_banner.h"
#include "board/board_view.h"
#include "board/game_collection_view.h"
#include "mainwindow/api_rate_limit_banner.h"
#include "mainwindow/content_view.h"
#include "mainwindow/notice_host.h"
#include "mainwindow/content_view_state.h"
#include "mainwindow/metadata_refresher.h"
#include "services/api_monitor.h"
#include "transfer/import_presenter.h"
#include "transfer/library_import.h"

#include <QTimer>

MainWindow::MainWindow(ModelContext& context, const AppPaths& paths, ServiceEnvironment services, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_services(std::move(services))
    , m_state(new ContentViewState(&context, this))
    , m_content(new ContentView(*m_state, paths.documentsFolder(), this))
    , m_import(new LibraryImport(context, *m_state, m_services, paths.documentsFolder(), this))
    , m_refresher(new MetadataRefresher(*m_state, m_services))
{
    // Its runs write into the state, so it goes with it.
    m_refresher->setParent(m_state);
    setCentralWidget(m_content);
    auto* board = new BoardView(*m_state);
    BoardHooks hooks;
    hooks.refreshSingleGame = [this](Game* game) { m_refresher->refreshSingleGame(game); };
    board->setHooks(hooks);
    m_content->setBoardView(board);
    auto* grid = new GameCollectionView(*m_state);
    grid->setOnTriggerGoose(hooks.triggerGoose);
    m_content->setCollectionView(grid);
    m_content->noticeHost()->addNotice(new APIRateLimitBanner(APIMonitor::shared()));
    m_content->noticeHost()->addNotice(new SaveFailureBanner(context));
    new ImportPresenter(*this, *m_state, *m_import);
    resize(1200, 800);
    connect(m_state, &ContentViewState::targetColumnChanged, this, &MainWindow::presentAddGameSheet);
    connect(&AppEvents::instance(), &AppEvents::triggerAddGame, this, &MainWindow::handleTriggerAddGame);
}

// The sheet follows `targetColumn`: a column shows the sheet for it (replacing one shown
// for another column), none closes it, and closing the sheet clears the state.
void MainWindow::presentAddGameSheet(BoardColumn* column)
{
    if (m_addGameSheet) {
        SearchSheet* shown = m_addGameSheet;
        m_addGameSheet = nullptr;
        shown->close();
    }
    if (!column)
        return;
    auto* sheet = new SearchSheet(*column, m_services, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &QDialog::finished, this, [this, sheet] {
        if (m_addGameSheet == sheet)
            m_state->setTargetColumn(nullptr);
    });
    m_addGameSheet = sheet;
    sheet->open();
}

// Cleared first and set on the next turn, so a trigger while the sheet is open closes it
// and opens it again for the first column.
void MainWindow::handleTriggerAddGame()
{
    m_state->setTargetColumn(nullptr);
    QTimer::singleShot(0, this, [this] {
        // Sorted by position, ties in the store's order.
        const QList<BoardColumn*>& columns = m_state->columns();
        if (!columns.isEmpty())
            m_state->setTargetColumn(columns.first());
    });
}
