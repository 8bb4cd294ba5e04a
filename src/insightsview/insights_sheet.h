#pragma once

#include "insights/insights_tabs.h"
#include "inspector/inspector_environment.h"

#include <QDialog>
#include <QList>

#include <optional>

class BoardColumn;
class Clock;
class ContentViewState;
class InsightsTabBar;
class InsightsViewModel;
class QStackedWidget;

// The "Backlog Insights" sheet: a window-modal dialog of 950 × 700 with its own
// statistics, calculated once from the board's columns 0.35 s after the sheet first
// shows. Until then it shows its progress; afterwards the chosen tab, built anew each
// time it is chosen, or a notice when the board holds no games. A toggle of Fun Mode in
// the main window reaches it through the window's state.
class InsightsSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Width = 950;
    static constexpr int Height = 700;
    static constexpr double CalculationDelaySeconds = 0.35;

    // The window's columns are taken as they are now, in board order. The tabs add images
    // to games through `inspector`.
    InsightsSheet(ContentViewState& window, Clock& clock, InspectorEnvironment inspector, QWidget* parent = nullptr);
    ~InsightsSheet() override;

    InsightsViewModel& viewModel() const { return *m_viewModel; }
    InsightsTabState& tabState() const { return *m_tabs; }
    InsightsTabBar& tabBar() const { return *m_tabBar; }
    // What the content area shows: the progress, the notice, or the view of a tab.
    QWidget* currentPage() const;
    // The tab whose view is shown, none while the progress or the notice shows.
    std::optional<BacklogInsightsTab> shownTab() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void calculate();
    void showContent();

    ContentViewState& m_window;
    Clock& m_clock;
    InspectorEnvironment m_inspector;
    QList<BoardColumn*> m_columns;
    InsightsViewModel* m_viewModel;
    InsightsTabState* m_tabs;
    InsightsTabBar* m_tabBar;
    QStackedWidget* m_content;
    QWidget* m_calculatingPage;
    QWidget* m_noDataPage;
    QWidget* m_tabPage = nullptr;
    std::optional<BacklogInsightsTab> m_shownTab;
    bool m_isCalculationScheduled = false;
};
