#pragma once

#include "inspector/inspector_environment.h"
#include "inspector/media_store.h"
#include "services/service_environment.h"

#include <QMainWindow>

class AppPaths;
class BoardView;
class ContentView;
class ContentViewState;
class LibraryImport;
class MainToolbar;
class MetadataRefresher;
class ModalPresenter;
class ModelContext;
class SearchSheet;

// The library's window: the only one that receives the store. It owns the view state
// while it is open, and the imports and refreshes that write into it; its content
// (sidebar, board or grid, inspector and overlays) is the central widget under the
// toolbar; its alerts and sheets open from its state, and Ctrl+N opens the add-game
// sheet. While the game show or the geese's march runs, its toolbar and menus take no
// commands. The application adds its menu commands and plugs the other parts of the
// program into the presenter, the toolbar and the board.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Imported packages leave their images in the paths' Documents folder. `typingClock`
    // times the pause that ends a burst of typing in the inspector's text editors.
    MainWindow(ModelContext& context, const AppPaths& paths, ServiceEnvironment services,
               Clock& typingClock = Clock::system(), QWidget* parent = nullptr);
    // The window's undo history goes with it, so the media files its deletes detached
    // go too, where no game refers to them.
    ~MainWindow() override;

    ModelContext& modelContext() const { return m_context; }
    const ServiceEnvironment& services() const { return m_services; }
    ContentViewState& state() const { return *m_state; }
    ContentView& contentView() const { return *m_content; }
    BoardView& boardView() const { return *m_board; }
    ModalPresenter& modals() const { return *m_modals; }
    MainToolbar& toolbar() const { return *m_toolbar; }
    // The window's imports: the file and Steam imports and the answers to "Duplicates Found".
    LibraryImport& libraryImport() const { return *m_import; }
    // The metadata refresh of one or many games.
    MetadataRefresher& metadataRefresher() const { return *m_refresher; }
    // The add-game sheet while one is shown.
    SearchSheet* addGameSheet() const;
    // What the inspector, and whatever else adds images to games, works with.
    const InspectorEnvironment& inspectorEnvironment() const { return m_inspector; }

    // Readies the content for its first frame before any of it is shown.
    void setVisible(bool visible) override;

private:
    ModelContext& m_context;
    ServiceEnvironment m_services;
    MediaStore m_media;
    InspectorEnvironment m_inspector;
    ContentViewState* m_state;
    ContentView* m_content;
    BoardView* m_board;
    ModalPresenter* m_modals;
    MainToolbar* m_toolbar;
    LibraryImport* m_import;
    MetadataRefresher* m_refresher;
};
