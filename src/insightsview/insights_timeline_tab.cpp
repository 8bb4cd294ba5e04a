/*
 * Builds the timeline tab: a row of exclusive segment buttons, one per TimelineFilter, above a
 * TimelineScrollArea. rebuild() narrows the view model's timeline items by the current filter and
 * the unique platforms, then gives the scroll area a new strip. It runs at construction, on a new
 * filter, and when the view model reports new items or platforms. Clicking a game hands it to the
 * main window's inspector and closes the sheet. A cover's context menu lets the user choose a
 * custom vertical cover or clear it.
 */
#include "insightsview/insights_timeline_tab.h"

#include "insights/insights_view_model.h"
#include "insightsview/timeline_scroll_area.h"
#include "inspector/undo_naming.h"
#include "mainwindow/content_view_state.h"
#include "model/game.h"
#include "store/model_context.h"
#include "widgets/brindle_image_cache.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

InsightsTimelineTab::InsightsTimelineTab(InsightsViewModel& viewModel, ContentViewState& window,
                                         InspectorEnvironment inspector, std::function<void()> dismiss,
                                         QWidget* parent, BrindleImageCache* cache)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_window(window)
    , m_inspector(std::move(inspector))
    , m_dismiss(std::move(dismiss))
    , m_picker(new QButtonGroup(this))
    , m_timeline(new TimelineScrollArea(cache ? *cache : BrindleImageCache::shared(), this))
{
    auto* pickerRow = new QWidget(this);
    // Wider when the segments' titles need it (a larger system font).
    pickerRow->setMinimumWidth(PickerWidth);
    auto* segments = new QHBoxLayout(pickerRow);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    for (TimelineFilter filter : allTimelineFilters) {
        auto* segment = new QPushButton(rawValue(filter), pickerRow);
        segment->setCheckable(true);
        // The segment matching the filter held at construction starts checked.
        segment->setChecked(filter == m_filter);
        segment->setAutoDefault(false);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Each button's id is its filter's integer value, so idClicked turns back into a
        // TimelineFilter without any lookup.
        m_picker->addButton(segment, int(filter));
        segments->addWidget(segment);
    }
    m_picker->setExclusive(true);
    connect(m_picker, &QButtonGroup::idClicked, this, [this](int id) { setFilter(TimelineFilter(id)); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(pickerRow, 0, Qt::AlignHCenter);
    layout->addWidget(m_timeline, 1);

    connect(m_timeline, &TimelineScrollArea::gameClicked, this, &InsightsTimelineTab::openGame);
    connect(m_timeline, &TimelineScrollArea::coverMenuRequested, this, [this](Game* game, const QPoint& at) {
        QMenu* menu = makeCoverMenu(game, this);
        // A new menu is made for each request and deletes itself when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(at);
    });
    connect(&m_viewModel, &InsightsViewModel::timelineItemsChanged, this, &InsightsTimelineTab::rebuild);
    connect(&m_viewModel, &InsightsViewModel::uniquePlatformsChanged, this, &InsightsTimelineTab::rebuild);
    // A cover chosen or cleared, or undone, shows at once.
    if (ModelContext* context = m_window.modelContext())
        connect(context, &ModelContext::changesCommitted, m_timeline->viewport(), qOverload<>(&QWidget::update));
    // Fills the strip once before any change signal arrives.
    rebuild();
}

void InsightsTimelineTab::setFilter(TimelineFilter filter)
{
    // The matching segment is checked before the early return, so a call from outside moves the
    // check mark even when the filter is unchanged.
    if (QAbstractButton* segment = m_picker->button(int(filter)))
        segment->setChecked(true);
    if (filter == m_filter)
        return;
    m_filter = filter;
    rebuild();
}

void InsightsTimelineTab::rebuild()
{
    // Each rebuild replaces the whole strip instead of editing the one shown.
    m_timeline->setStrip(
        TimelineStrip(timelineItemsShown(m_viewModel.timelineItems(), m_filter, m_viewModel.uniquePlatforms())));
}

QMenu* InsightsTimelineTab::makeCoverMenu(Game* game, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    // The guarded pointer turns null if the game is destroyed while the menu is open, and each
    // action then does nothing.
    const QPointer<Game> target(game);
    // With the tab as context object, the actions are disconnected if the tab goes before the
    // menu.
    menu->addAction(tr("Choose Custom Vertical Cover..."), this, [this, target] {
        if (target)
            chooseCustomVerticalCover(target);
    });
    menu->addAction(tr("Clear Vertical Cover"), this, [this, target] {
        if (target)
            clearVerticalCover(target);
    });
    return menu;
}

void InsightsTimelineTab::openGame(Game* game)
{
    // The return flag is set before the game is selected, the same order the leaderboards tab
    // uses.
    m_window.setReturnToInsights(true);
    m_window.setSelectedGame(game);
    if (m_dismiss)
        m_dismiss();
}

void InsightsTimelineTab::chooseCustomVerticalCover(Game* game)
{
    // Adds the image through the inspector environment the sheet passed in, as a vertical cover,
    // under the window's model context.
    addCustomMedia(game, CustomMediaType::VerticalCover, m_window.modelContext(), m_inspector, this);
}

void InsightsTimelineTab::clearVerticalCover(Game* game)
{
    // The lock flag stays as it is: a locked game keeps no vertical cover through later
    // metadata refreshes until the user chooses one.
    nameUndoAction(m_window.modelContext(), tr("Clear Vertical Cover"));
    game->setVerticalCoverURL(std::nullopt);
}
