#include "app/main_window.h"

#include "mainwindow/content_view_state.h"
#include "transfer/import_presenter.h"
#include "transfer/library_import.h"

MainWindow::MainWindow(ModelContext& context, const ServiceEnvironment& services, const QString& documentsFolder,
                       QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_state(new ContentViewState(&context, this))
    , m_import(new LibraryImport(context, *m_state, services, documentsFolder, this))
{
    new ImportPresenter(*this, *m_state, *m_import);
    setCentralWidget(new QWidget(this));
    resize(1200, 800);
}
