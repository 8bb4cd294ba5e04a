#pragma once

#include <QMainWindow>

class ContentViewState;
class LibraryImport;
class ModelContext;
struct ServiceEnvironment;

// The library's window: the only one that receives the store. It owns the view state
// while it is open, and the imports that write into it; its content (the board) goes in
// as the central widget, and the application adds its menu commands.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // `documentsFolder` is where imported packages leave their images.
    MainWindow(ModelContext& context, const ServiceEnvironment& services, const QString& documentsFolder,
               QWidget* parent = nullptr);

    ModelContext& modelContext() const { return m_context; }
    ContentViewState& state() const { return *m_state; }
    // The window's imports: the file and Steam imports and the answers to "Duplicates Found".
    LibraryImport& libraryImport() const { return *m_import; }

private:
    ModelContext& m_context;
    ContentViewState* m_state;
    LibraryImport* m_import;
};
