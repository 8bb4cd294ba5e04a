#pragma once

#include <QMainWindow>

class AppPaths;
class ContentView;
class ContentViewState;
class MainToolbar;
class ModalPresenter;
class ModelContext;

// The library's window: the only one that receives the store. It owns the view state
// while it is open; its content (sidebar, board or grid, inspector and overlays) is the
// central widget under the toolbar; its alerts and sheets open from its state, and
// Ctrl+N opens the add-game sheet. The application adds its menu commands and plugs
// the other parts of the program into the presenter and the toolbar.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(ModelContext& context, const AppPaths& paths, QWidget* parent = nullptr);

    ModelContext& modelContext() const { return m_context; }
    ContentViewState& state() const { return *m_state; }
    ContentView& contentView() const { return *m_content; }
    ModalPresenter& modals() const { return *m_modals; }
    MainToolbar& toolbar() const { return *m_toolbar; }

private:
    ModelContext& m_context;
    ContentViewState* m_state;
    ContentView* m_content;
    ModalPresenter* m_modals;
    MainToolbar* m_toolbar;
};
