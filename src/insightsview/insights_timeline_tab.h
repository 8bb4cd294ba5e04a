#pragma once

#include "insights/timeline_filter.h"
#include "inspector/inspector_environment.h"

#include <QWidget>

#include <functional>

class BrindleImageCache;
class ContentViewState;
class Game;
class InsightsViewModel;
class QButtonGroup;
class QMenu;
class TimelineScrollArea;

// The "Release Timeline" tab of the insights sheet: the library's games and the console
// launches on one line in date order, under a picker of which launches to show ("All
// Consoles" each time the tab is built). Clicking a game closes the sheet and opens the
// game in the inspector, with its way back to the sheet; a game's cover has a menu to
// choose or clear its vertical cover. Redraws when the statistics are calculated again.
class InsightsTimelineTab : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PickerWidth = 320;

    InsightsTimelineTab(InsightsViewModel& viewModel, ContentViewState& window, InspectorEnvironment inspector,
                        std::function<void()> dismiss, QWidget* parent = nullptr,
                        BrindleImageCache* cache = nullptr);

    TimelineFilter filter() const { return m_filter; }
    void setFilter(TimelineFilter filter);
    TimelineScrollArea* timeline() const { return m_timeline; }

    // The cover's menu: "Choose Custom Vertical Cover..." and "Clear Vertical Cover".
    QMenu* makeCoverMenu(Game* game, QWidget* parent);

private:
    void rebuild();
    void openGame(Game* game);
    void chooseCustomVerticalCover(Game* game);
    void clearVerticalCover(Game* game);

    InsightsViewModel& m_viewModel;
    ContentViewState& m_window;
    InspectorEnvironment m_inspector;
    std::function<void()> m_dismiss;
    TimelineFilter m_filter = TimelineFilter::All;
    QButtonGroup* m_picker;
    TimelineScrollArea* m_timeline;
};
