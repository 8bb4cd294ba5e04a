#include "mainwindow/main_toolbar.h"

#include "mainwindow/add_game_trigger.h"
#include "mainwindow/board_group_display.h"
#include "mainwindow/bulk_actions.h"
#include "mainwindow/content_view_state.h"
#include "mainwindow/modal_presenter.h"
#include "mainwindow/search_field.h"
#include "mainwindow/select_mode.h"
#include "mainwindow/view_mode_button.h"
#include "model/board_column.h"
#include "widgets/busy_indicator.h"
#include "widgets/palette_style.h"
#include "widgets/symbol_image.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

constexpr int ToolbarSymbolSize = 16;
constexpr int GroupSpacing = 8;
constexpr const char* SymbolProperty = "symbol";

const QString BoardMode = QStringLiteral("board");
const QString CollectionMode = QStringLiteral("collection");

QHBoxLayout* makeRow(QWidget* group, int spacing)
{
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

QWidget* makeSpacer()
{
    auto* spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return spacer;
}

// A menu title shows '&' as typed, not as a shortcut marker.
QString verbatim(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

void setSymbol(QObject* entry, const QString& symbol)
{
    entry->setProperty(SymbolProperty, symbol);
}

bool anyShown(const QList<QAction*>& entries)
{
    return std::any_of(entries.cbegin(), entries.cend(), [](const QAction* entry) { return entry->isVisible(); });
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

    addWidget(makeLeadingGroup());
    addWidget(makeSpacer());
    addWidget(makeCentreGroup());
    addWidget(makeSpacer());
    addWidget(makeTrailingGroup());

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
    refresh();
    updateSymbols();
    reserveSelectModeRoom();
}

void MainToolbar::setOperations(ToolbarOperations operations)
{
    m_operations = std::move(operations);
    refresh();
}

QMenu* MainToolbar::actionsMenu() const
{
    return m_actions->menu();
}

QToolButton* MainToolbar::makeButton(QWidget* parent, const QString& text, const QString& symbol, const QString& help)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    setSymbol(button, symbol);
    // A help text goes with the buttons that show only their symbol; the others say
    // what they do in words.
    button->setToolButtonStyle(help.isEmpty() ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    button->setToolTip(help);
    parent->layout()->addWidget(button);
    return button;
}

QToolButton* MainToolbar::makeMenuButton(QWidget* parent, const QString& text, const QString& symbol)
{
    QToolButton* button = makeButton(parent, text, symbol);
    button->setPopupMode(QToolButton::InstantPopup);
    // The label says it is a menu; the style's arrow would sit on the label's corner.
    button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    button->setMenu(new QMenu(button));
    return button;
}

QWidget* MainToolbar::makeLeadingGroup()
{
    auto* group = new QWidget(this);
    makeRow(group, 2);
    m_about = makeButton(group, tr("About"), QStringLiteral("info.circle"), tr("About Brindlemoor"));
    m_apiKeys = makeButton(group, tr("API Keys"), QStringLiteral("key.fill"), tr("API Settings"));
    m_help = makeButton(group, tr("Help"), QStringLiteral("questionmark.circle"), tr("Help & Info"));
    m_fun = makeButton(group, QString(), QString(), tr("Toggle the Rezevo Vadir Easter Egg"));
    m_fun->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // As wide as its longer label in both states.
    m_fun->setText(QString::fromUtf8(NoFunLabel));
    m_fun->setFixedWidth(m_fun->sizeHint().width());

    connect(m_about, &QToolButton::clicked, this, [this] { m_operations.openAbout(); });
    connect(m_apiKeys, &QToolButton::clicked, this, [this] { m_state.setShowingAPIKeySheet(true); });
    connect(m_help, &QToolButton::clicked, this, [this] { m_state.setShowingHelpSheet(true); });
    connect(m_fun, &QToolButton::clicked, this, [this] { m_state.setFunEnabled(!m_state.isFunEnabled()); });
    return group;
}

QWidget* MainToolbar::makeCentreGroup()
{
    auto* group = new QWidget(this);
    QHBoxLayout* row = makeRow(group, 8);
    row->setContentsMargins(4, 0, 4, 0);
    m_boardButton = new ViewModeButton(QStringLiteral("rectangle.split.3x1"), tr("Kanban Board View"), group);
    m_search = new SearchField(m_state, group);
    m_gridButton = new ViewModeButton(QStringLiteral("square.grid.3x3"), tr("Collection Grid View"), group);
    row->addWidget(m_boardButton);
    row->addWidget(m_search);
    row->addWidget(m_gridButton);
    connect(m_boardButton, &ViewModeButton::clicked, this, [this] { m_state.setSelectedViewMode(BoardMode); });
    connect(m_gridButton, &ViewModeButton::clicked, this, [this] { m_state.setSelectedViewMode(CollectionMode); });
    return group;
}

QWidget* MainToolbar::makeTrailingGroup()
{
    auto* group = new QWidget(this);
    QHBoxLayout* row = makeRow(group, GroupSpacing);
    row->addWidget(makeGameShowGroup(group));

    m_exportList = makeMenuButton(group, tr("Export List"), QStringLiteral("square.and.arrow.up"));
    QMenu* exports = m_exportList->menu();
    m_exportBackup = exports->addAction(tr("Export Backup Package"), this, [this] { m_operations.exportBackupPackage(); });
    m_exportPDF = exports->addAction(tr("Export Magazine PDF"), this,
                                     [this] { exportMagazinePDF(m_state, m_operations.generateCatalog); });
    exports->addSeparator();
    m_exportInfographic = exports->addAction(tr("Export Infographic One Sheet"), this,
                                             [this] { exportInfographic(m_state, m_operations.exportPoster); });
    setSymbol(m_exportBackup, QStringLiteral("archivebox"));
    setSymbol(m_exportPDF, QStringLiteral("book.pages"));
    setSymbol(m_exportInfographic, QStringLiteral("photo.on.rectangle"));

    m_importList = makeMenuButton(group, tr("Import List"), QStringLiteral("square.and.arrow.down"));
    QMenu* imports = m_importList->menu();
    m_importFile = imports->addAction(tr("Import Backup/CSV"), this, [this] { m_state.setShowingFileImporter(true); });
    m_importSteam =
        imports->addAction(tr("Import from Steam"), this, [this] { m_state.setShowingSteamImportSheet(true); });
    setSymbol(m_importFile, QStringLiteral("doc.text"));
    setSymbol(m_importSteam, QStringLiteral("desktopcomputer"));

    row->addWidget(makeBoardGroup(group));
    m_addGame = makeButton(group, tr("Add Game"), QStringLiteral("plus"));
    connect(m_addGame, &QToolButton::clicked, this, [this] { addGameToFirstColumn(m_state); });
    return group;
}

QWidget* MainToolbar::makeGameShowGroup(QWidget* parent)
{
    m_gameShowGroup = new QWidget(parent);
    makeRow(m_gameShowGroup, 0);
    m_roulette = makeButton(m_gameShowGroup, tr("Backlog Roulette"), QStringLiteral("die.face.3.fill"),
                            tr("Backlog Roulette"));
    m_insights =
        makeButton(m_gameShowGroup, tr("Insights"), QStringLiteral("chart.pie.fill"), tr("View Backlog Insights"));
    m_rankPerfectGames = makeButton(m_gameShowGroup, tr("Rank 100s"), QStringLiteral("star.leadinghalf.filled"),
                                    tr("Rank Perfect Games for Infographic"));
    m_history = makeButton(m_gameShowGroup, tr("Today in History"), QStringLiteral("calendar.badge.clock"),
                           tr("View today's gaming anniversaries"));
    connect(m_roulette, &QToolButton::clicked, this, [this] { m_operations.startBacklogRoulette(); });
    connect(m_insights, &QToolButton::clicked, this, [this] { m_state.setShowingInsights(true); });
    connect(m_rankPerfectGames, &QToolButton::clicked, this, [this] { m_state.setShowingReorderSheet(true); });
    connect(m_history, &QToolButton::clicked, this, [this] { m_state.setShowingHistorySheet(true); });
    return m_gameShowGroup;
}

QWidget* MainToolbar::makeBoardGroup(QWidget* parent)
{
    m_boardGroup = new QWidget(parent);
    QHBoxLayout* row = makeRow(m_boardGroup, 2);

    // The tools keep to the trailing end of the room reserved for them.
    row->addStretch();
    m_progress = new QWidget(m_boardGroup);
    QHBoxLayout* progressRow = makeRow(m_progress, 6);
    progressRow->setContentsMargins(8, 0, 8, 0);
    progressRow->addWidget(new BusyIndicator(m_progress));
    m_progressLabel = new QLabel(m_progress);
    m_progressLabel->setTextFormat(Qt::PlainText);
    QFont caption = m_progressLabel->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_progressLabel->setFont(caption);
    progressRow->addWidget(m_progressLabel);
    row->addWidget(m_progress);

    m_select = makeButton(m_boardGroup, tr("Select Games"), QStringLiteral("checkmark.circle"));
    connect(m_select, &QToolButton::clicked, this, [this] { toggleSelectMode(m_state); });

    m_actions = makeMenuButton(m_boardGroup, QString(), QStringLiteral("ellipsis.circle.fill"));
    QMenu* actions = m_actions->menu();
    actions->addAction(tr("Select All Visible"), this, [this] { selectAllVisible(m_state); });
    m_deselectAll = actions->addAction(tr("Deselect All"), this, [this] { m_state.setSelectedGameIDs({}); });
    QAction* firstDivider = actions->addSeparator();
    m_moveMenu = actions->addMenu(tr("Move to..."));
    m_refreshMetadata = actions->addAction(tr("Refresh Metadata"), this, [this] { m_operations.refreshSelectedGames(); });
    QAction* secondDivider = actions->addSeparator();
    QAction* deleteGames = actions->addAction(tr("Delete Games"), this, [this] { deleteSelectedGames(m_state); });
    m_bulkEntries = {m_deselectAll, firstDivider, m_moveMenu->menuAction(), secondDivider, deleteGames};
    connect(actions, &QMenu::aboutToShow, this, &MainToolbar::fillMoveMenu);

    m_addColumn = makeButton(m_boardGroup, tr("Add Column"), QStringLiteral("plus.rectangle.on.rectangle"));
    connect(m_addColumn, &QToolButton::clicked, this, [this] { m_state.setShowingAddColumnAlert(true); });
    return m_boardGroup;
}

void MainToolbar::fillMoveMenu()
{
    m_moveMenu->clear();
    for (BoardColumn* column : m_state.columns()) {
        m_moveMenu->addAction(verbatim(column->name()), this, [this, column] {
            moveSelectedGames(m_state, column, m_operations.showToastyGoose);
        });
    }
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
    m_gameShowGroup->setVisible(!m_roulette->isHidden() || !m_insights->isHidden() ||
                                !m_rankPerfectGames->isHidden() || !m_history->isHidden());

    m_exportBackup->setVisible(bool(operations.exportBackupPackage));
    m_exportPDF->setVisible(bool(operations.generateCatalog));
    m_exportPDF->setEnabled(!m_state.isGeneratingPDF());
    m_exportInfographic->setVisible(bool(operations.exportPoster));
    m_exportList->setVisible(anyShown({m_exportBackup, m_exportPDF, m_exportInfographic}));
    m_importFile->setVisible(m_modals.hasFactory(Modal::FileImporter));
    m_importSteam->setVisible(m_modals.hasFactory(Modal::SteamImportSheet));
    m_importList->setVisible(anyShown({m_importFile, m_importSteam}));

    m_boardGroup->setVisible(viewMode == BoardMode);
    const BoardGroupDisplay display = boardGroupDisplay(m_state);
    const bool showsTools = display.kind == BoardGroupDisplay::Kind::SelectionTools;
    m_progress->setVisible(!showsTools);
    m_progressLabel->setText(display.progressText);
    const bool selecting = m_state.isSelectModeActive();
    m_select->setVisible(showsTools);
    m_select->setText(selecting ? tr("Cancel Selection") : tr("Select Games"));
    const QString selectSymbol = selecting ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("checkmark.circle");
    if (m_select->property(SymbolProperty).toString() != selectSymbol) {
        setSymbol(m_select, selectSymbol);
        m_select->setIcon(symbolIcon(selectSymbol, palette().color(QPalette::ButtonText), ToolbarSymbolSize));
    }
    m_actions->setVisible(showsTools && selecting);
    m_actions->setText(tr("Actions (%1)").arg(m_state.selectedGameIDs().size()));
    const bool anySelected = !m_state.selectedGameIDs().isEmpty();
    for (QAction* entry : m_bulkEntries)
        entry->setVisible(anySelected);
    m_refreshMetadata->setVisible(anySelected && operations.refreshSelectedGames);
    m_addColumn->setVisible(showsTools);

    m_addGame->setVisible(m_modals.hasFactory(Modal::AddGameSheet));
}

void MainToolbar::changeEvent(QEvent* event)
{
    QToolBar::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateSymbols();
    if (event->type() == QEvent::FontChange)
        reserveSelectModeRoom();
}

void MainToolbar::reserveSelectModeRoom()
{
    // The widest a button gets with any of the labels.
    const auto widest = [](QToolButton* button, const QStringList& labels) {
        const QString shown = button->text();
        int width = 0;
        for (const QString& label : labels) {
            button->setText(label);
            width = std::max(width, button->sizeHint().width());
        }
        button->setText(shown);
        return width;
    };
    m_select->setFixedWidth(widest(m_select, {tr("Select Games"), tr("Cancel Selection")}));
    m_actions->setMinimumWidth(widest(m_actions, {tr("Actions (%1)").arg(888)}));
    const int spacing = m_boardGroup->layout()->spacing();
    m_boardGroup->setMinimumWidth(m_select->width() + m_actions->minimumWidth() + m_addColumn->sizeHint().width()
                                  + 2 * spacing);
}

void MainToolbar::updateSymbols()
{
    const QColor text = palette().color(QPalette::ButtonText);
    const QColor accent = PaletteStyle::accent(palette());
    for (QToolButton* button : findChildren<QToolButton*>()) {
        const QString symbol = button->property(SymbolProperty).toString();
        if (!symbol.isEmpty())
            button->setIcon(symbolIcon(symbol, button == m_actions ? accent : text, ToolbarSymbolSize));
    }
    for (QMenu* menu : {m_exportList->menu(), m_importList->menu()}) {
        for (QAction* entry : menu->actions()) {
            const QString symbol = entry->property(SymbolProperty).toString();
            if (!symbol.isEmpty())
                entry->setIcon(symbolIcon(symbol, text, ToolbarSymbolSize));
        }
    }
    // The Actions menu's whole label is in the accent colour.
    QPalette accented = m_actions->palette();
    accented.setColor(QPalette::ButtonText, accent);
    m_actions->setPalette(accented);
}
