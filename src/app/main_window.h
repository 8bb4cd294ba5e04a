#pragma once

#include <QMainWindow>

class ModelContext;

// The library's window: the only one that receives the store. Its content (the board)
// goes in as the central widget; the application adds its menu commands.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(ModelContext& context, QWidget* parent = nullptr);

    ModelContext& modelContext() const { return m_context; }

private:
    ModelContext& m_context;
};
