#include "app/main_window.h"

#include "mainwindow/content_view_state.h"

MainWindow::MainWindow(ModelContext& context, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_state(new ContentViewState(&context, this))
{
    setCentralWidget(new QWidget(this));
    resize(1200, 800);
}
