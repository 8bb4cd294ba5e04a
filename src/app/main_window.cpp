#include "app/main_window.h"

MainWindow::MainWindow(ModelContext& context, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
{
    setCentralWidget(new QWidget(this));
    resize(1200, 800);
}
