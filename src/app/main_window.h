#pragma once

#include "services/service_environment.h"
#include "sheets/search_sheet.h"

#include <QMainWindow>
#include <QPointer>

class AppPaths;
class BoardColumn;
class ContentView;
class ContentViewState;
class LibraryImport;
class MetadataRefresher;
class ModelContext;

// The library's window: the only one that receives the store. It owns the view state
// while it is open, and the imports that write into it; its content (sidebar, board or
// grid, inspector and overlays) is the central widget, and the application adds its menu
// commands.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Imported packages leave their images in the paths' Documents folder.
    MainWindow(ModelContext& context, const AppPaths& paths, ServiceEnvironment services, QWidget* parent = nullptr);

    ModelContext& modelContext() const { return m_context; }
    ContentViewState& state() const { return *m_state; }
    ContentView& contentView() const { return *m_content; }
    // The window's imports: the file and Steam imports and the answers to "Duplicates Found".
    LibraryImport& libraryImport() const { return *m_import; }
    // The metadata refresh of one or many games.
    MetadataRefresher& metadataRefresher() const { return *m_refresher; }
    // The add-game sheet while one is shown.
    SearchSheet* addGameSheet() const { return m_addGameSheet; }

private:
    void presentAddGameSheet(BoardColumn* column);
    void handleTriggerAddGame();

    ModelContext& m_context;
    ServiceEnvironment m_services;
    ContentViewState* m_state;
    ContentView* m_content;
    LibraryImport* m_import;
    MetadataRefresher* m_refresher;
    QPointer<SearchSheet> m_addGameSheet;
};
