#include "app/main_window.h"

#include "app/app_paths.h"
#include "app/save_failure_banner.h"
#include "mainwindow/api_rate_limit_banner.h"
#include "mainwindow/content_view.h"
#include "mainwindow/notice_host.h"
#include "services/api_monitor.h"
#include "mainwindow/content_view_state.h"
#include "transfer/import_presenter.h"
#include "transfer/library_import.h"

MainWindow::MainWindow(ModelContext& context, const AppPaths& paths, ServiceEnvironment services, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_services(std::move(services))
    , m_state(new ContentViewState(&context, this))
    , m_content(new ContentView(*m_state, paths.documentsFolder(), this))
    , m_import(new LibraryImport(context, *m_state, m_services, paths.documentsFolder(), this))
{
    setCentralWidget(m_content);
    m_content->noticeHost()->addNotice(new APIRateLimitBanner(APIMonitor::shared()));
    m_content->noticeHost()->addNotice(new SaveFailureBanner(context));
    new ImportPresenter(*this, *m_state, *m_import);
    resize(1200, 800);
}
