#include "mainwindow/main_toolbar.h"

#include "mainwindow/add_game_trigger.h"
#include "mainwindow/board_group_display.h"
#include "mainwindow/bulk_actions.h"
#include "mainwindow/column_choice_menu.h"
#include "mainwindow/content_view_state.h"
#include "mainwindow/modal_presenter.h"
#include "mainwindow/search_field.h"
#include "mainwindow/select_mode.h"
#include "mainwindow/view_mode_button.h"
#include "model/board_column.h"
#include "widgets/busy_indicator.h"
#include "widgets/symbol_image.h"

#include <QActionEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStyleOptionToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int ToolbarSymbolSize = 16;
constexpr const char* SymbolProperty = "symbol";

// The order in which labels give way to symbols, the least used first. The board's tools
// give way together, so that their room holds as select mode comes and goes.
enum LabelRank { ImportListLabel, ExportListLabel, BoardToolLabels, AddGameLabel };

const QString BoardMode = QStringLiteral("board");
const QString CollectionMode = QStringLiteral("collection");

QWidget* makeSpacer()
{
    auto* spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return spacer;
}

void setSymbol(QObject* entry, const QString& symbol)
{
    entry->setProperty(SymbolProperty, symbol);
}

bool anyShown(const QList<QAction*>& entries)
{
    return std::any_of(entries.cbegin(), entries.cend(), [](const QAction* entry) { return entry->isVisible(); });
}

// The width a layout gives a widget when it has the room.
int laidOutWidth(const QWidget* widget)
{
    return std::clamp(widget->sizeHint().width(), widget->minimumWidth(), widget->maximumWidth());
}

// The widest a button gets showing any of `labels` (its own text when none) as `look` does.
int widestHint(QToolButton* button, Qt::ToolButtonStyle look, QStringList labels = {})
{
    const QString shownText = button->text();
    const Qt::ToolButtonStyle shownLook = button->toolButtonStyle();
    if (labels.isEmpty())
        labels = {shownText};
    button->setToolButtonStyle(look);
    int width = 0;
    for (const QString& label : labels) {
        button->setText(label);
        width = std::max(width, button->sizeHint().width());
    }
    button->setText(shownText);
    button->setToolButtonStyle(shownLook);
    return width;
}

} // namespace

MainToolbar::MainToolbar(ContentViewState& state, ModalPresenter& modals, QWidget* parent)
    : QToolBar(tr("Toolbar"), parent)
    , m_state(state)
    , m_modals(modals)
{
    setObjectName(QStringLiteral("mainToolbar"));
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setIconSize(QSize(ToolbarSymbolSize, ToolbarSymbolSize));
    // Each button has its own style (symbol alone, or symbol and words); set here, the
    // toolbar's style is no longer the window's to change.
    setToolButtonStyle(Qt::ToolButtonIconOnly);

    addLeadingEntries();
    addWidget(makeSpacer());
    addCentre();
    addWidget(makeSpacer());
    addTrailingEntries();

    const auto follow = [this](auto signal) { connect(&m_state, signal, this, &MainToolbar::refresh); };
    follow(&ContentViewState::isFunEnabledChanged);
    follow(&ContentViewState::selectedViewModeChanged);
    follow(&ContentViewState::isBulkRefreshingChanged);
    follow(&ContentViewState::bulkRefreshCountChanged);
    follow(&ContentViewState::totalBulkRefreshCountChanged);
    follow(&ContentViewState::isImportingChanged);
    follow(&ContentViewState::importedCountChanged);
    follow(&ContentViewState::totalImportCountChanged);
    follow(&ContentViewState::isGeneratingPDFChanged);
    follow(&ContentViewState::pdfProgressTextChanged);
    follow(&ContentViewState::isSelectModeActiveChanged);
    follow(&ContentViewState::selectedGameIDsChanged);
    connect(&m_modals, &ModalPresenter::factoriesChanged, this, &MainToolbar::refresh);
    connect(&m_state, &ContentViewState::isShowRunningChanged, this, &MainToolbar::showRunningChanged);
    // An entry chosen in the open "»" row, or an entry of its menu, has done its work there.
    connect(this, &QToolBar::actionTriggered, this, &MainToolbar::foldOverflowRow);

    m_order = actions();
    m_foldOrder = {m_about,    m_fun,          m_help,       m_apiKeys,  m_rankPerfectGames,
                   m_history,  m_importList,   m_exportList, m_insights, m_roulette};
    m_boardTools = {m_boardRoomEntry, m_progressEntry, m_select, m_actions, m_addColumn};
    updateSymbols();
    measureLabels();
    refresh();
}

void MainToolbar::setOperations(ToolbarOperations operations)
{
    m_operations = std::move(operations);
    refresh();
}

QMenu* MainToolbar::actionsMenu() const
{
    return m_actions->menu<QMenu*>();
}

QToolButton* MainToolbar::buttonOf(QAction* entry) const
{
    return qobject_cast<QToolButton*>(widgetForAction(entry));
}

QAction* MainToolbar::addEntry(const QString& text, const QString& symbol, const QString& help)
{
    auto* entry = new QAction(text, this);
    setSymbol(entry, symbol);
    // A help text goes with the buttons that show only their symbol. The others say what
    // they do in words and want no tooltip while they do (applyLabelLooks).
    if (!help.isEmpty())
        entry->setToolTip(help);
    addAction(entry);
    return entry;
}

QAction* MainToolbar::addMenuEntry(const QString& text, const QString& symbol)
{
    auto* entry = new QAction(text, this);
    setSymbol(entry, symbol);
    entry->setMenu(new QMenu(this));
    addAction(entry);
    return entry;
}

void MainToolbar::actionEvent(QActionEvent* event)
{
    QToolBar::actionEvent(event);
    if (event->type() == QEvent::ActionAdded)
        setUpButton(event->action());
}

// Also for an entry put back after a fold, whose button the toolbar makes anew; the
// buttons with a label take their look from applyLabelLooks.
void MainToolbar::setUpButton(QAction* entry)
{
    QToolButton* button = buttonOf(entry);
    if (!button)
        return;
    if (entry->menu()) {
        button->setPopupMode(QToolButton::InstantPopup);
        // The label says it is a menu; the style's arrow would sit on the label's corner.
        button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    }
    if (entry->property(SymbolProperty).toString().isEmpty()) {
        // The Fun Mode switch: words alone, as wide as its longer label in both states.
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setFixedWidth(widestHint(button, Qt::ToolButtonTextOnly,
                                         {QString::fromUtf8(FunLabel), QString::fromUtf8(NoFunLabel)}));
    }
}

bool MainToolbar::eventFilter(QObject* watched, QEvent* event)
{
    // Only the buttons with a label are watched: showing it, they want no tooltip; showing
    // their symbol alone, they say their label in it.
    if (event->type() == QEvent::ToolTip
        && static_cast<QToolButton*>(watched)->toolButtonStyle() != Qt::ToolButtonIconOnly)
        return true;
    return QToolBar::eventFilter(watched, event);
}

void MainToolbar::addLeadingEntries()
{
    m_about = addEntry(tr("About"), QStringLiteral("info.circle"), tr("About Brindlemoor"));
    m_apiKeys = addEntry(tr("API Keys"), QStringLiteral("key.fill"), tr("API Settings"));
    m_help = addEntry(tr("Help"), QStringLiteral("questionmark.circle"), tr("Help & Info"));
    m_fun = addEntry(QString::fromUtf8(NoFunLabel), QString(), tr("Toggle the Rezevo Vadir Easter Egg"));

    connect(m_about, &QAction::triggered, this, [this] { m_operations.openAbout(); });
    connect(m_apiKeys, &QAction::triggered, this, [this] { m_state.setShowingAPIKeySheet(true); });
    connect(m_help, &QAction::triggered, this, [this] { m_state.setShowingHelpSheet(true); });
    connect(m_fun, &QAction::triggered, this, [this] { m_state.setFunEnabled(!m_state.isFunEnabled()); });
}

void MainToolbar::addCentre()
{
    auto* group = new QWidget(this);
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(8);
    m_boardButton = new ViewModeButton(QStringLiteral("rectangle.split.3x1"), tr("Kanban Board View"), group);
    m_search = new SearchField(m_state, group);
    m_gridButton = new ViewModeButton(QStringLiteral("square.grid.3x3"), tr("Collection Grid View"), group);
    row->addWidget(m_boardButton);
    row->addWidget(m_search);
    row->addWidget(m_gridButton);
    addWidget(group);
    connect(m_boardButton, &ViewModeButton::clicked, this, [this] { m_state.setSelectedViewMode(BoardMode); });
    connect(m_gridButton, &ViewModeButton::clicked, this, [this] { m_state.setSelectedViewMode(CollectionMode); });
    for (ViewModeButton* button : {m_boardButton, m_gridButton})
        connect(button, &ViewModeButton::clicked, this, &MainToolbar::foldOverflowRow);
}

void MainToolbar::addTrailingEntries()
{
    m_roulette = addEntry(tr("Backlog Roulette"), QStringLiteral("die.face.3.fill"), tr("Backlog Roulette"));
    m_insights = addEntry(tr("Insights"), QStringLiteral("chart.pie.fill"), tr("View Backlog Insights"));
    m_rankPerfectGames = addEntry(tr("Rank 100s"), QStringLiteral("star.leadinghalf.filled"),
                                  tr("Rank Perfect Games for Infographic"));
    m_history = addEntry(tr("Today in History"), QStringLiteral("calendar.badge.clock"),
                         tr("View today's gaming anniversaries"));
    connect(m_roulette, &QAction::triggered, this, [this] { m_operations.startBacklogRoulette(); });
    connect(m_insights, &QAction::triggered, this, [this] { m_state.setShowingInsights(true); });
    connect(m_rankPerfectGames, &QAction::triggered, this, [this] { m_state.setShowingReorderSheet(true); });
    connect(m_history, &QAction::triggered, this, [this] { m_state.setShowingHistorySheet(true); });

    m_exportList = addMenuEntry(tr("Export List"), QStringLiteral("square.and.arrow.up"));
    QMenu* exports = m_exportList->menu<QMenu*>();
    m_exportBackup = exports->addAction(tr("Export Backup Package"), this, [this] { m_operations.exportBackupPackage(); });
    m_exportPDF = exports->addAction(tr("Export Magazine PDF"), this,
                                     [this] { exportMagazinePDF(m_state, m_operations.generateCatalog); });
    exports->addSeparator();
    m_exportInfographic = exports->addAction(tr("Export Infographic One Sheet"), this,
                                             [this] { exportInfographic(m_state, m_operations.exportPoster); });
    setSymbol(m_exportBackup, QStringLiteral("archivebox"));
    setSymbol(m_exportPDF, QStringLiteral("book.pages"));
    setSymbol(m_exportInfographic, QStringLiteral("photo.on.rectangle"));

    m_importList = addMenuEntry(tr("Import List"), QStringLiteral("square.and.arrow.down"));
    QMenu* imports = m_importList->menu<QMenu*>();
    m_importFile = imports->addAction(tr("Import Backup/CSV"), this, [this] { m_state.setShowingFileImporter(true); });
    m_importSteam =
        imports->addAction(tr("Import from Steam"), this, [this] { m_state.setShowingSteamImportSheet(true); });
    setSymbol(m_importFile, QStringLiteral("doc.text"));
    setSymbol(m_importSteam, QStringLiteral("desktopcomputer"));

    addBoardTools();
    m_addGame = addEntry(tr("Add Game"), QStringLiteral("plus"));
    connect(m_addGame, &QAction::triggered, this, [this] { addGameToFirstColumn(m_state); });
}

void MainToolbar::addBoardTools()
{
    // Ahead of the tools, so they keep to the trailing end of their room.
    m_boardRoom = new QWidget(this);
    m_boardRoomEntry = addWidget(m_boardRoom);

    m_progress = new QWidget(this);
    auto* progressRow = new QHBoxLayout(m_progress);
    progressRow->setContentsMargins(8, 0, 8, 0);
    progressRow->setSpacing(6);
    progressRow->addWidget(new BusyIndicator(m_progress));
    m_progressLabel = new QLabel(m_progress);
    m_progressLabel->setTextFormat(Qt::PlainText);
    QFont caption = m_progressLabel->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_progressLabel->setFont(caption);
    progressRow->addWidget(m_progressLabel);
    m_progressEntry = addWidget(m_progress);

    m_select = addEntry(tr("Select Games"), QStringLiteral("checkmark.circle"));
    connect(m_select, &QAction::triggered, this, [this] { toggleSelectMode(m_state); });

    m_actions = addMenuEntry(QString(), QStringLiteral("ellipsis.circle.fill"));
    QMenu* actions = actionsMenu();
    actions->addAction(tr("Select All Visible"), this, [this] { selectAllVisible(m_state); });
    m_deselectAll = actions->addAction(tr("Deselect All"), this, [this] { m_state.setSelectedGameIDs({}); });
    QAction* firstDivider = actions->addSeparator();
    m_moveMenu = actions->addMenu(tr("Move to..."));
    m_refreshMetadata = actions->addAction(tr("Refresh Metadata"), this, [this] { m_operations.refreshSelectedGames(); });
    QAction* secondDivider = actions->addSeparator();
    QAction* deleteGames = actions->addAction(tr("Delete Games"), this, [this] { deleteSelectedGames(m_state); });
    m_bulkEntries = {m_deselectAll, firstDivider, m_moveMenu->menuAction(), secondDivider, deleteGames};
    connect(actions, &QMenu::aboutToShow, this, &MainToolbar::fillMoveMenu);

    m_addColumn = addEntry(tr("Add Column"), QStringLiteral("plus.rectangle.on.rectangle"));
    connect(m_addColumn, &QAction::triggered, this, [this] { m_state.setShowingAddColumnAlert(true); });
}

void MainToolbar::fillMoveMenu()
{
    fillColumnChoiceMenu(*m_moveMenu, m_state.columns(), nullptr, [this](BoardColumn& column) {
        moveSelectedGames(m_state, &column, m_operations.showToastyGoose);
    });
}

void MainToolbar::refresh()
{
    const ToolbarOperations& operations = m_operations;
    const bool fun = m_state.isFunEnabled();
    const QString viewMode = m_state.selectedViewMode();

    m_about->setVisible(bool(operations.openAbout));
    m_apiKeys->setVisible(m_modals.hasFactory(Modal::APIKeySheet));
    m_help->setVisible(m_modals.hasFactory(Modal::HelpSheet));
    m_fun->setText(QString::fromUtf8(fun ? FunLabel : NoFunLabel));

    m_boardButton->setCurrent(viewMode == BoardMode);
    m_gridButton->setCurrent(viewMode == CollectionMode);

    m_roulette->setVisible(bool(operations.startBacklogRoulette));
    m_insights->setVisible(m_modals.hasFactory(Modal::InsightsSheet));
    m_rankPerfectGames->setVisible(m_modals.hasFactory(Modal::RankingSheet));
    m_history->setVisible(fun && m_modals.hasFactory(Modal::HistorySheet));

    m_exportBackup->setVisible(bool(operations.exportBackupPackage));
    m_exportPDF->setVisible(bool(operations.generateCatalog));
    m_exportPDF->setEnabled(!m_state.isGeneratingPDF());
    m_exportInfographic->setVisible(bool(operations.exportPoster));
    m_exportList->setVisible(anyShown({m_exportBackup, m_exportPDF, m_exportInfographic}));
    m_importFile->setVisible(m_modals.hasFactory(Modal::FileImporter));
    m_importSteam->setVisible(m_modals.hasFactory(Modal::SteamImportSheet));
    m_importList->setVisible(anyShown({m_importFile, m_importSteam}));

    const bool board = viewMode == BoardMode;
    const BoardGroupDisplay display = boardGroupDisplay(m_state);
    const bool showsTools = board && display.kind == BoardGroupDisplay::Kind::SelectionTools;
    m_progressEntry->setVisible(board && !showsTools);
    m_progressLabel->setText(display.progressText);
    const bool selecting = m_state.isSelectModeActive();
    m_select->setVisible(showsTools);
    m_select->setText(selecting ? tr("Cancel Selection") : tr("Select Games"));
    const QString selectSymbol = selecting ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("checkmark.circle");
    if (m_select->property(SymbolProperty).toString() != selectSymbol) {
        setSymbol(m_select, selectSymbol);
        m_select->setIcon(symbolIcon(selectSymbol, palette(), QPalette::ButtonText, ToolbarSymbolSize));
    }
    m_actions->setVisible(showsTools && selecting);
    m_actions->setText(tr("Actions (%1)").arg(m_state.selectedGameIDs().size()));
    const bool anySelected = !m_state.selectedGameIDs().isEmpty();
    for (QAction* entry : m_bulkEntries)
        entry->setVisible(anySelected);
    m_refreshMetadata->setVisible(anySelected && operations.refreshSelectedGames);
    m_addColumn->setVisible(showsTools);

    keepBoardToolsRoom();

    m_addGame->setVisible(m_modals.hasFactory(Modal::AddGameSheet));
    fitToWidth();
}

void MainToolbar::showRunningChanged(bool running)
{
    // Before the toolbar is disabled, as a disabled button takes no click.
    if (running)
        foldOverflowRow();
    setEnabled(!running);
}

void MainToolbar::foldOverflowRow()
{
    // Folded by its own button, which Qt names so: QToolBar offers no call for it.
    auto* overflow = findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly);
    if (overflow && overflow->isChecked())
        overflow->click();
}

void MainToolbar::changeEvent(QEvent* event)
{
    QToolBar::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateSymbols();
    // Once the entries are all made.
    if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) && !m_order.isEmpty()) {
        measureLabels();
        fitToWidth();
    }
}

void MainToolbar::resizeEvent(QResizeEvent* event)
{
    QToolBar::resizeEvent(event);
    fitToWidth();
}

void MainToolbar::showEvent(QShowEvent* event)
{
    QToolBar::showEvent(event);
    fitToWidth();
}

void MainToolbar::measureLabels()
{
    m_labelWidths.clear();
    for (QAction* entry : m_order) {
        if (labelRankOf(entry) == ToolbarFitEntry::Never)
            continue;
        QStringList labels;
        if (entry == m_select)
            labels = {tr("Select Games"), tr("Cancel Selection")};
        else if (entry == m_actions)
            labels = {tr("Actions (%1)").arg(888)};
        QToolButton* button = buttonOf(entry);
        m_labelWidths.insert(entry, {widestHint(button, Qt::ToolButtonTextBesideIcon, labels),
                                     widestHint(button, Qt::ToolButtonIconOnly, labels)});
    }
    applyLabelLooks();
}

int MainToolbar::labelRankOf(const QAction* entry) const
{
    if (entry == m_importList)
        return ImportListLabel;
    if (entry == m_exportList)
        return ExportListLabel;
    if (entry == m_select || entry == m_actions || entry == m_addColumn)
        return BoardToolLabels;
    if (entry == m_addGame)
        return AddGameLabel;
    return ToolbarFitEntry::Never;
}

bool MainToolbar::showsSymbolAlone(const QAction* entry) const
{
    const int rank = labelRankOf(entry);
    return rank != ToolbarFitEntry::Never && rank < m_fit.labelsGiven;
}

void MainToolbar::applyLabelLooks()
{
    for (auto widths = m_labelWidths.cbegin(); widths != m_labelWidths.cend(); ++widths) {
        const bool iconic = showsSymbolAlone(widths.key());
        QToolButton* button = buttonOf(const_cast<QAction*>(widths.key()));
        button->setToolButtonStyle(iconic ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
        button->installEventFilter(this); // for its tooltip
        // "Select Games" and "Cancel Selection" take the same room, and "Actions" the room
        // of a three-digit count.
        const int width = iconic ? widths->iconic : widths->labelled;
        if (widths.key() == m_select)
            button->setFixedWidth(width);
        else if (widths.key() == m_actions)
            button->setMinimumWidth(width);
    }
    keepBoardToolsRoom();
}

void MainToolbar::fitToWidth()
{
    if (!isVisible() || m_order.isEmpty())
        return;
    QStyleOptionToolBar option;
    initStyleOption(&option);
    const QMargins margins = layout()->contentsMargins();
    const ToolbarFit fit =
        fitToolbar(fitEntries(), width() - margins.left() - margins.right(), layout()->spacing(),
                   style()->pixelMetric(QStyle::PM_ToolBarExtensionExtent, &option, this));
    if (fit == m_fit)
        return;
    m_fit = fit;
    arrangeFolds();
    applyLabelLooks();
    // Laid out at once, before anything is painted with the old looks; a button the
    // overflow holds does not tell the layout that it changed.
    layout()->invalidate();
    layout()->activate();
}

QList<ToolbarFitEntry> MainToolbar::fitEntries() const
{
    QList<ToolbarFitEntry> entries;
    for (QAction* entry : m_order) {
        if (m_boardTools.contains(entry)) {
            // The tools with their room are one entry, counted where the room stands.
            if (entry == m_boardRoomEntry && !shownBoardTools().isEmpty())
                entries.append({boardToolsWidth(false), boardToolsWidth(true), BoardToolLabels, ToolbarFitEntry::Never});
            continue;
        }
        if (!entry->isVisible())
            continue;
        ToolbarFitEntry fitEntry;
        fitEntry.labelRank = labelRankOf(entry);
        if (fitEntry.labelRank != ToolbarFitEntry::Never) {
            fitEntry.labelled = entryWidth(entry, false);
            fitEntry.iconic = entryWidth(entry, true);
        } else {
            // What the toolbar itself counts: the centre shrinks to its search field's least.
            QLayoutItem* item = layout()->itemAt(layout()->indexOf(widgetForAction(entry)));
            fitEntry.labelled = fitEntry.iconic = item->minimumSize().width();
        }
        const qsizetype foldRank = m_foldOrder.indexOf(entry);
        fitEntry.foldRank = foldRank < 0 ? ToolbarFitEntry::Never : int(foldRank);
        entries.append(fitEntry);
    }
    return entries;
}

void MainToolbar::arrangeFolds()
{
    QList<QAction*> folded;
    for (int rank = m_fit.folded - 1; rank >= 0; --rank)
        folded.append(m_foldOrder[rank]);
    QList<QAction*> arranged;
    for (QAction* entry : m_order)
        if (!folded.contains(entry))
            arranged.append(entry);
    // The most used of them first, so that the least used is the first the overflow takes.
    arranged += folded;
    if (actions() == arranged)
        return;
    for (QAction* entry : m_foldOrder)
        removeAction(entry);
    // The others back in their places: each before the first entry after it that never
    // folds (a spacer, the room of the board's tools).
    for (auto entry = m_order.cbegin(); entry != m_order.cend(); ++entry) {
        if (!m_foldOrder.contains(*entry) || folded.contains(*entry))
            continue;
        const auto stays =
            std::find_if(entry, m_order.cend(), [this](QAction* next) { return !m_foldOrder.contains(next); });
        insertAction(stays == m_order.cend() ? nullptr : *stays, *entry);
    }
    addActions(folded);
}

int MainToolbar::entryWidth(QAction* entry, bool iconic) const
{
    // A look the button does not show now as measured; the one it shows as laid out, which
    // also counts an "Actions" count wider than the one measured.
    const auto widths = m_labelWidths.constFind(entry);
    if (widths != m_labelWidths.cend() && iconic != showsSymbolAlone(entry))
        return iconic ? widths->iconic : widths->labelled;
    return laidOutWidth(widgetForAction(entry));
}

QList<QAction*> MainToolbar::shownBoardTools() const
{
    QList<QAction*> shown;
    for (QAction* tool : m_boardTools)
        if (tool != m_boardRoomEntry && tool->isVisible())
            shown.append(tool);
    return shown;
}

int MainToolbar::boardToolsRoomLeft(bool iconic) const
{
    const int spacing = layout()->spacing();
    // Kept for the widest the tools get, select mode's three, less each tool shown with the
    // spacing before it: the room entry stands apart from the tools by one of its own.
    int left = entryWidth(m_select, iconic) + entryWidth(m_actions, iconic) + entryWidth(m_addColumn, iconic) + 2 * spacing;
    for (QAction* tool : shownBoardTools())
        left -= entryWidth(tool, iconic) + spacing;
    return left;
}

int MainToolbar::boardToolsWidth(bool iconic) const
{
    const int spacing = layout()->spacing();
    int tools = -spacing;
    for (QAction* tool : shownBoardTools())
        tools += entryWidth(tool, iconic) + spacing;
    // With their room beside them, they take all that is kept for them.
    const int left = boardToolsRoomLeft(iconic);
    return left > 0 ? tools + spacing + left : tools;
}

void MainToolbar::keepBoardToolsRoom()
{
    const int left = boardToolsRoomLeft(showsSymbolAlone(m_select));
    if (left > 0)
        m_boardRoom->setFixedWidth(left);
    m_boardRoomEntry->setVisible(!shownBoardTools().isEmpty() && left > 0);
}

void MainToolbar::updateSymbols()
{
    QList<QAction*> entries = actions();
    entries << m_exportList->menu<QMenu*>()->actions() << m_importList->menu<QMenu*>()->actions();
    for (QAction* entry : entries) {
        const QString symbol = entry->property(SymbolProperty).toString();
        // The Actions menu's symbol is in the accent colour (the palette's highlight).
        const QPalette::ColorRole role = entry == m_actions ? QPalette::Highlight : QPalette::ButtonText;
        if (!symbol.isEmpty())
            entry->setIcon(symbolIcon(symbol, palette(), role, ToolbarSymbolSize));
    }
    // The Actions menu's whole label is in the accent colour, greyed as the others when
    // disabled.
    QToolButton* actions = actionsButton();
    QPalette accented = actions->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        accented.setColor(group, QPalette::ButtonText, palette().color(group, QPalette::Highlight));
    actions->setPalette(accented);
}
