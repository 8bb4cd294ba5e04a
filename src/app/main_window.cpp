#include "app/main_window.h"

#include "app/save_failure_banner.h"
#include "mainwindow/content_view_state.h"

MainWindow::MainWindow(ModelContext& context, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_state(new ContentViewState(&context, this))
{
    setCentralWidget(new QWidget(this));
    new SaveFailureBanner(context, *this);
    resize(1200, 800);
}
