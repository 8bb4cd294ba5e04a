/*
 * Builds the Top 100 tab: a filter menu button above two side-by-side LeaderboardPanels, each
 * backed by its own LeaderboardModel (true for the own-rating list, false for the Metacritic
 * list). rank() filters the view model's games by m_filter and gives each model its list. It runs
 * at construction, on a new filter, and after committed library changes that touch a ranked field.
 * The menu keeps action–filter pairs so setFilter can move the check mark even when called from
 * outside. Opening a row hands the game to the main window and closes the sheet.
 */
#include "insightsview/insights_leaderboards_tab.h"

#include "insights/insights_view_model.h"
#include "insightsview/leaderboard_model.h"
#include "insightsview/leaderboard_panel.h"
#include "mainwindow/content_view_state.h"
#include "model/game.h"
#include "store/model_context.h"
#include "widgets/brindle_image_cache.h"
#include "widgets/palette_style.h"
#include "widgets/symbol_image.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int FilterMenuWidth = 200;
constexpr int PanelSpacing = 24;

// The fields whose change can move, add, remove or redraw a row.
constexpr quint32 RankedGameFields = (1u << int(Game::Field::MyRating)) | (1u << int(Game::Field::Metascore))
    | (1u << int(Game::Field::Platforms)) | (1u << int(Game::Field::Column)) | (1u << int(Game::Field::Title))
    | (1u << int(Game::Field::CoverURL)) | (1u << int(Game::Field::VerticalCoverURL));
// Same bit scheme for columns: a change to a column's name, raw category or games counts as
// touching the lists.
constexpr quint32 RankedColumnFields = (1u << int(BoardColumn::Field::Name))
    | (1u << int(BoardColumn::Field::CategoryRaw)) | (1u << int(BoardColumn::Field::Games));

// Any removed game or column forces a re-rank whatever its fields. Otherwise a re-rank needs an
// updated game or column whose field mask shares a bit with the masks above. A game update that
// changes only a field outside RankedGameFields returns false and leaves both lists as they are.
bool touchesLists(const ModelChanges& changes)
{
    if (!changes.removedGames.isEmpty() || !changes.removedColumns.isEmpty())
        return true;
    for (quint32 fields : changes.updatedGames)
        if (fields & RankedGameFields)
            return true;
    for (quint32 fields : changes.updatedColumns)
        if (fields & RankedColumnFields)
            return true;
    return false;
}

} // namespace

InsightsLeaderboardsTab::InsightsLeaderboardsTab(const InsightsViewModel& viewModel, ContentViewState& window,
                                                 std::function<void()> dismiss, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_window(window)
    , m_dismiss(std::move(dismiss))
    , m_myTopModel(new LeaderboardModel(true, BrindleImageCache::shared(), this))
    , m_metacriticModel(new LeaderboardModel(false, BrindleImageCache::shared(), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(PanelSpacing, 8, PanelSpacing, 0);
    header->addStretch(1);
    m_filterButton = new QToolButton(this);
    m_filterButton->setObjectName(QStringLiteral("filterOptions"));
    m_filterButton->setText(QStringLiteral("Filter Options"));
    m_filterButton->setIcon(symbolIcon(QStringLiteral("line.3.horizontal.decrease.circle"),
                                       PaletteStyle::accent(palette()), 16));
    m_filterButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_filterButton->setPopupMode(QToolButton::InstantPopup);
    m_filterButton->setMinimumWidth(FilterMenuWidth);
    // The menu starts empty and is filled by buildFilterMenu at the end of the constructor.
    m_filterButton->setMenu(new QMenu(m_filterButton));
    header->addWidget(m_filterButton);
    layout->addLayout(header);

    auto* panels = new QHBoxLayout;
    panels->setContentsMargins(PanelSpacing, 0, PanelSpacing, PanelSpacing);
    panels->setSpacing(PanelSpacing);
    m_myTop = new LeaderboardPanel(QStringLiteral("My Top 100"), QStringLiteral("No rated games match this filter."),
                                   *m_myTopModel, this);
    m_metacritic = new LeaderboardPanel(QStringLiteral("Metacritic Top 100"), QStringLiteral("No Metascore data."),
                                        *m_metacriticModel, this);
    panels->addWidget(m_myTop, 1);
    panels->addWidget(m_metacritic, 1);
    layout->addLayout(panels, 1);

    // Rows of both lists send their open requests to the same handler.
    for (LeaderboardPanel* panel : {m_myTop, m_metacritic})
        connect(&panel->list(), &LeaderboardListView::openRequested, this, &InsightsLeaderboardsTab::openInInspector);
    connect(m_window.modelContext(), &ModelContext::changesCommitted, this, &InsightsLeaderboardsTab::onLibraryChanged);

    // The lists are ranked once with the filter m_filter holds from its own construction.
    buildFilterMenu();
    rank();
}

InsightsLeaderboardsTab::~InsightsLeaderboardsTab() = default;

void InsightsLeaderboardsTab::buildFilterMenu()
{
    QMenu* menu = m_filterButton->menu();
    // An exclusive group lets only one filter action be checked at a time.
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    const auto addChoice = [this, menu, group](const LeaderboardFilter& filter) {
        // A menu would take "&" for a shortcut marker.
        QAction* action = menu->addAction(leaderboardFilterTitle(filter).replace(QLatin1Char('&'), QLatin1String("&&")));
        action->setCheckable(true);
        action->setChecked(filter == m_filter);
        group->addAction(action);
        m_filterChoices.append({action, filter});
        // The filter is captured by value, so each action sets the filter it was made for.
        connect(action, &QAction::triggered, this, [this, filter] { setFilter(filter); });
    };
    addChoice(LeaderboardFilter::all());
    addChoice(LeaderboardFilter::completed());
    menu->addSeparator();
    // The platform choices follow the separator, one per unique platform. They are read from the
    // view model once, when the menu is built.
    for (const QString& platform : m_viewModel.uniquePlatforms())
        addChoice(LeaderboardFilter::onPlatform(platform));
}

void InsightsLeaderboardsTab::setFilter(const LeaderboardFilter& filter)
{
    // Choosing the current filter again changes nothing and skips the re-rank.
    if (filter == m_filter)
        return;
    m_filter = filter;
    // The check marks follow the stored filter, whether the call came from the menu or from
    // outside.
    for (const auto& [action, choice] : m_filterChoices)
        action->setChecked(choice == filter);
    rank();
}

void InsightsLeaderboardsTab::rank()
{
    // Both lists are cut from the same filtered set. myTopList and metacriticTopList each choose
    // and order their own rows from it.
    const QList<Game*> filtered = filterLeaderboardGames(m_viewModel.allGames(), m_filter);
    m_myTopModel->setGames(myTopList(filtered));
    m_metacriticModel->setGames(metacriticTopList(filtered));
}

void InsightsLeaderboardsTab::onLibraryChanged(const ModelChanges& changes)
{
    if (touchesLists(changes))
        rank();
}

void InsightsLeaderboardsTab::openInInspector(Game* game)
{
    // The flag first: the window shows its inspector for a game selected while it is set.
    m_window.setReturnToInsights(true);
    m_window.setSelectedGame(game);
    // A tab built without a closing callback still selects the game but leaves the sheet open.
    if (m_dismiss)
        m_dismiss();
}
