#include "app/main_window.h"

#include "board/board_view.h"
#include "mainwindow/content_view_state.h"

MainWindow::MainWindow(ModelContext& context, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_state(new ContentViewState(&context, this))
{
    // The cards are drawn from the filter caches, which start empty.
    m_state->recomputeFilterCaches();
    setCentralWidget(new BoardView(*m_state, this));
    resize(1200, 800);
}
