#pragma once

#include <QMainWindow>

class AppPaths;
class ContentView;
class ContentViewState;
class ModelContext;

// The library's window: the only one that receives the store. It owns the view state
// while it is open; its content (sidebar, board or grid, inspector and overlays) is the
// central widget, and the application adds its menu commands.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(ModelContext& context, const AppPaths& paths, QWidget* parent = nullptr);

    ModelContext& modelContext() const { return m_context; }
    ContentViewState& state() const { return *m_state; }
    ContentView& contentView() const { return *m_content; }

private:
    ModelContext& m_context;
    ContentViewState* m_state;
    ContentView* m_content;
};
