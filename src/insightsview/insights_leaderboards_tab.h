#pragma once

#include "insights/leaderboard.h"

#include <QWidget>

#include <functional>
#include <utility>

class ContentViewState;
class Game;
class InsightsViewModel;
class LeaderboardModel;
class LeaderboardPanel;
class QAction;
class QToolButton;
struct ModelChanges;

// The "Top 100" tab: "My Top 100" by own rating beside "Metacritic Top 100" by critic
// score, both narrowed by the "Filter Options" menu (all games when the tab is made). The
// lists are ranked anew when the filter changes and when a change to the library touches
// what they show; a game opened from a row goes to the main window's inspector, with the
// way back to the sheet, and the sheet closes.
class InsightsLeaderboardsTab : public QWidget
{
    Q_OBJECT

public:
    InsightsLeaderboardsTab(const InsightsViewModel& viewModel, ContentViewState& window,
                            std::function<void()> dismiss, QWidget* parent = nullptr);
    ~InsightsLeaderboardsTab() override;

    LeaderboardFilter filter() const { return m_filter; }
    void setFilter(const LeaderboardFilter& filter);

    QToolButton* filterButton() const { return m_filterButton; }
    LeaderboardPanel& myTopPanel() const { return *m_myTop; }
    LeaderboardPanel& metacriticPanel() const { return *m_metacritic; }

private:
    void buildFilterMenu();
    void rank();
    void onLibraryChanged(const ModelChanges& changes);
    void openInInspector(Game* game);

    const InsightsViewModel& m_viewModel;
    ContentViewState& m_window;
    std::function<void()> m_dismiss;
    LeaderboardFilter m_filter;
    QToolButton* m_filterButton;
    QList<std::pair<QAction*, LeaderboardFilter>> m_filterChoices;
    LeaderboardModel* m_myTopModel;
    LeaderboardModel* m_metacriticModel;
    LeaderboardPanel* m_myTop;
    LeaderboardPanel* m_metacritic;
};
