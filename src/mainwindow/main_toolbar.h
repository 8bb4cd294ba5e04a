#pragma once

#include "mainwindow/toolbar_operations.h"

#include <QToolBar>

class BoardColumn;
class ContentViewState;
class ModalPresenter;
class QLabel;
class QMenu;
class QToolButton;
class SearchField;
class ViewModeButton;

// The main window's toolbar. Leading: "About", "API Keys", "Help" and the Fun Mode
// switch. Centre: the board and grid buttons around the search field. Trailing: the
// game-show group, the "Export List" and "Import List" menus, the board group (board
// view only: the progress of a long operation, or the select button, the Actions menu
// in select mode and "Add Column") and "Add Game".
//
// It keeps no state: everything it shows follows the window state, and its entries set
// that state or call an operation. An entry shows only while what it opens has a
// factory in the presenter or its operation is set; an empty menu or group is hidden.
class MainToolbar : public QToolBar
{
    Q_OBJECT

public:
    static constexpr const char* FunLabel = "\U0001FABF Fun";
    static constexpr const char* NoFunLabel = "\U0001FABF No Fun";

    MainToolbar(ContentViewState& state, ModalPresenter& modals, QWidget* parent = nullptr);

    void setOperations(ToolbarOperations operations);
    const ToolbarOperations& operations() const { return m_operations; }

    QToolButton* funButton() const { return m_fun; }
    ViewModeButton* boardButton() const { return m_boardButton; }
    ViewModeButton* gridButton() const { return m_gridButton; }
    SearchField* searchField() const { return m_search; }
    QWidget* gameShowGroup() const { return m_gameShowGroup; }
    QWidget* boardGroup() const { return m_boardGroup; }
    QWidget* progressDisplay() const { return m_progress; }
    QLabel* progressLabel() const { return m_progressLabel; }
    QToolButton* actionsButton() const { return m_actions; }
    // Fills its "Move to..." submenu with the columns as they are now; the menu does it
    // itself each time it opens.
    QMenu* actionsMenu() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeLeadingGroup();
    QWidget* makeCentreGroup();
    QWidget* makeTrailingGroup();
    QWidget* makeGameShowGroup(QWidget* parent);
    QWidget* makeBoardGroup(QWidget* parent);
    QToolButton* makeButton(QWidget* parent, const QString& text, const QString& symbol, const QString& help = {});
    QToolButton* makeMenuButton(QWidget* parent, const QString& text, const QString& symbol);
    void fillMoveMenu();
    void refresh();
    void updateSymbols();
    // Select mode's tools ("Cancel Selection", "Actions") take no more room than the
    // board group keeps for them, so the centre group, between the leading and trailing
    // groups, holds still as they come.
    void reserveSelectModeRoom();

    ContentViewState& m_state;
    ModalPresenter& m_modals;
    ToolbarOperations m_operations;

    QToolButton* m_about;
    QToolButton* m_apiKeys;
    QToolButton* m_help;
    QToolButton* m_fun;

    ViewModeButton* m_boardButton;
    SearchField* m_search;
    ViewModeButton* m_gridButton;

    QWidget* m_gameShowGroup;
    QToolButton* m_roulette;
    QToolButton* m_insights;
    QToolButton* m_rankPerfectGames;
    QToolButton* m_history;

    QToolButton* m_exportList;
    QAction* m_exportBackup;
    QAction* m_exportPDF;
    QAction* m_exportInfographic;
    QToolButton* m_importList;
    QAction* m_importFile;
    QAction* m_importSteam;

    QWidget* m_boardGroup;
    QWidget* m_progress;
    QLabel* m_progressLabel;
    QToolButton* m_select;
    QToolButton* m_actions;
    QAction* m_deselectAll;
    QMenu* m_moveMenu;
    QAction* m_refreshMetadata;
    QList<QAction*> m_bulkEntries; // shown only while games are selected
    QToolButton* m_addColumn;

    QToolButton* m_addGame;
};
