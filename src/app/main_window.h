#pragma once

#include <QMainWindow>

class ContentViewState;
class ModelContext;

// The library's window: the only one that receives the store. It owns the view state
// while it is open; its content (the board) goes in as the central widget, and the
// application adds its menu commands.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(ModelContext& context, QWidget* parent = nullptr);

    ModelContext& modelContext() const { return m_context; }
    ContentViewState& state() const { return *m_state; }

private:
    ModelContext& m_context;
    ContentViewState* m_state;
};
