#include "app/main_window.h"

#include "app/app_events.h"
#include "app/app_paths.h"
#include "mainwindow/add_game_trigger.h"
#include "mainwindow/column_alerts.h"
#include "mainwindow/content_view.h"
#include "mainwindow/content_view_state.h"
#include "mainwindow/main_toolbar.h"
#include "mainwindow/modal_presenter.h"

MainWindow::MainWindow(ModelContext& context, const AppPaths& paths, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_state(new ContentViewState(&context, this))
    , m_content(new ContentView(*m_state, paths.documentsFolder(), this))
    , m_modals(new ModalPresenter(*m_state, this))
    , m_toolbar(new MainToolbar(*m_state, *m_modals, this))
{
    setCentralWidget(m_content);
    addToolBar(m_toolbar);
    m_modals->registerFactory(Modal::RenameColumnAlert, makeRenameColumnAlert);
    m_modals->registerFactory(Modal::NewColumnAlert, makeNewColumnAlert);
    connect(&AppEvents::instance(), &AppEvents::triggerAddGame, m_state,
            [state = m_state] { handleTriggerAddGame(*state); });
    resize(1200, 800);
}
