#pragma once

#include "services/service_environment.h"
#include "sheets/search_sheet.h"

#include <QMainWindow>
#include <QPointer>

class BoardColumn;
class ContentViewState;
class ModelContext;

// The library's window: the only one that receives the store. It owns the view state
// while it is open; its content (the board) goes in as the central widget, and the
// application adds its menu commands.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(ModelContext& context, ServiceEnvironment services, QWidget* parent = nullptr);

    ModelContext& modelContext() const { return m_context; }
    ContentViewState& state() const { return *m_state; }
    // The add-game sheet while one is shown.
    SearchSheet* addGameSheet() const { return m_addGameSheet; }

private:
    void presentAddGameSheet(BoardColumn* column);
    void handleTriggerAddGame();

    ModelContext& m_context;
    ServiceEnvironment m_services;
    ContentViewState* m_state;
    QPointer<SearchSheet> m_addGameSheet;
};
