#include "app/main_window.h"

#include "app/app_paths.h"
#include "mainwindow/content_view.h"
#include "mainwindow/content_view_state.h"

MainWindow::MainWindow(ModelContext& context, const AppPaths& paths, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_state(new ContentViewState(&context, this))
    , m_content(new ContentView(*m_state, paths.documentsFolder(), this))
{
    setCentralWidget(m_content);
    resize(1200, 800);
}
