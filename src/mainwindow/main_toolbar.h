#pragma once

#include "mainwindow/toolbar_fit.h"
#include "mainwindow/toolbar_operations.h"

#include <QHash>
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
// game-show entries, the "Export List" and "Import List" menus, the board's tools (board
// view only: the progress of a long operation, or the select button, the Actions menu
// in select mode and "Add Column") and "Add Game".
//
// A window too narrow for every entry as it stands first lets the labels give way, the
// least used first, each button then showing its symbol with its label as a tooltip.
// Only with every label given do entries go into the toolbar's overflow (its extra rows,
// the "»" row, or its menu), again the least used first; the search, the board's tools
// and "Add Game" stay in view. Every button and menu is an entry of its own in the
// toolbar; only the centre is one widget, whose parts belong together. Choosing an entry
// in an open "»" row folds the row.
//
// It keeps no state: everything it shows follows the window state, and its entries set
// that state or call an operation. An entry shows only while what it opens has a
// factory in the presenter or its operation is set; an empty menu is hidden. While the
// game show or the geese's march holds the window, it takes no commands: every entry is
// greyed, and an open overflow row folds away rather than stay over the show.
class MainToolbar : public QToolBar
{
    Q_OBJECT

public:
    static constexpr const char* FunLabel = "\U0001FABF Fun";
    static constexpr const char* NoFunLabel = "\U0001FABF No Fun";

    MainToolbar(ContentViewState& state, ModalPresenter& modals, QWidget* parent = nullptr);

    void setOperations(ToolbarOperations operations);
    const ToolbarOperations& operations() const { return m_operations; }

    QToolButton* funButton() const { return buttonOf(m_fun); }
    ViewModeButton* boardButton() const { return m_boardButton; }
    ViewModeButton* gridButton() const { return m_gridButton; }
    SearchField* searchField() const { return m_search; }
    QWidget* progressDisplay() const { return m_progress; }
    QLabel* progressLabel() const { return m_progressLabel; }
    QToolButton* actionsButton() const { return buttonOf(m_actions); }
    // Fills its "Move to..." submenu with the columns as they are now; the menu does it
    // itself each time it opens.
    QMenu* actionsMenu() const;

protected:
    void actionEvent(QActionEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // A button's widths with its label and with its symbol alone.
    struct LabelWidths
    {
        int labelled = 0;
        int iconic = 0;
    };

    void addLeadingEntries();
    void addCentre();
    void addTrailingEntries();
    void addBoardTools();
    // A button entry; `help`, for a button that shows only its symbol, is its tooltip. One
    // without a symbol shows only its words.
    QAction* addEntry(const QString& text, const QString& symbol, const QString& help = {});
    // A menu entry: its button opens the menu at once.
    QAction* addMenuEntry(const QString& text, const QString& symbol);
    // Gives a button the toolbar has just made for an entry the look of its kind: a menu,
    // or words alone.
    void setUpButton(QAction* entry);
    QToolButton* buttonOf(QAction* entry) const;
    void fillMoveMenu();
    void refresh();
    void showRunningChanged(bool running);
    void foldOverflowRow();
    void updateSymbols();

    void measureLabels();
    int labelRankOf(const QAction* entry) const;
    bool showsSymbolAlone(const QAction* entry) const;
    void applyLabelLooks();
    // Lets labels give way, then entries fold, until the row fits its width.
    void fitToWidth();
    QList<ToolbarFitEntry> fitEntries() const;
    // Moves the entries to fold to the end of the row, where the overflow takes them, and
    // the others back to their places.
    void arrangeFolds();
    // An entry's width, with its label or with its symbol alone.
    int entryWidth(QAction* entry, bool iconic) const;
    QList<QAction*> shownBoardTools() const;
    // Select mode's tools ("Cancel Selection", "Actions") and a progress display take no
    // more room than is kept for the board's tools, so the centre, between the leading
    // and trailing entries, holds still as they come. How much of that room the tools
    // shown now leave, and the width of the tools with their room.
    int boardToolsRoomLeft(bool iconic) const;
    int boardToolsWidth(bool iconic) const;
    void keepBoardToolsRoom();

    ContentViewState& m_state;
    ModalPresenter& m_modals;
    ToolbarOperations m_operations;

    QAction* m_about;
    QAction* m_apiKeys;
    QAction* m_help;
    QAction* m_fun;

    ViewModeButton* m_boardButton;
    SearchField* m_search;
    ViewModeButton* m_gridButton;

    QAction* m_roulette;
    QAction* m_insights;
    QAction* m_rankPerfectGames;
    QAction* m_history;

    QAction* m_exportList;
    QAction* m_exportBackup;
    QAction* m_exportPDF;
    QAction* m_exportInfographic;
    QAction* m_importList;
    QAction* m_importFile;
    QAction* m_importSteam;

    // Fills what the board's tools leave of their room.
    QWidget* m_boardRoom;
    QAction* m_boardRoomEntry;
    QWidget* m_progress;
    QAction* m_progressEntry;
    QLabel* m_progressLabel;
    QAction* m_select;
    QAction* m_actions;
    QAction* m_deselectAll;
    QMenu* m_moveMenu;
    QAction* m_refreshMetadata;
    QList<QAction*> m_bulkEntries; // shown only while games are selected
    QAction* m_addColumn;
    QList<QAction*> m_boardTools; // their room, the progress display and the buttons

    QAction* m_addGame;

    // Every entry in its place, and those that may fold, the least used first.
    QList<QAction*> m_order;
    QList<QAction*> m_foldOrder;
    QHash<const QAction*, LabelWidths> m_labelWidths;
    ToolbarFit m_fit;
};
