/*
 * Keeps a row of checkable segment buttons in step with InsightsTabState. rebuildSegments makes
 * one button per available tab whenever the state's list of tabs changes. syncSegments sets each
 * button's check and enabled state from the stored tab and the calculating flag. A click only
 * stores the tab and then resyncs, so the checked segment always reflects the state rather than
 * the button's own toggle.
 */
#include "insightsview/insights_tab_bar.h"

#include "insightsview/secondary_label.h"
#include "widgets/sheet_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

InsightsTabBar::InsightsTabBar(InsightsTabState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    // The bar paints its own background in the window colour.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 10, 0, 10);
    layout->setSpacing(8);
    layout->addStretch(1);
    layout->addWidget(secondaryLabel(QStringLiteral("View"), SheetStyle::subheadline(font()), this));

    m_segmentRow = new QWidget(this);
    // Never narrower than its segments' titles, which a larger system font or a theme's
    // wider buttons can grow past the usual width.
    m_segmentRow->setMinimumWidth(SegmentsWidth);
    m_segmentLayout = new QHBoxLayout(m_segmentRow);
    m_segmentLayout->setContentsMargins(0, 0, 0, 0);
    m_segmentLayout->setSpacing(0);
    layout->addWidget(m_segmentRow);
    layout->addStretch(1);

    rebuildSegments();
    connect(&m_state, &InsightsTabState::availableTabsChanged, this, &InsightsTabBar::rebuildSegments);
    connect(&m_state, &InsightsTabState::selectedTabChanged, this, &InsightsTabBar::syncSegments);
    connect(&m_state, &InsightsTabState::isCalculatingChanged, this, &InsightsTabBar::syncSegments);
}

void InsightsTabBar::rebuildSegments()
{
    // The old buttons are deleted before the new ones are made, so a segment never outlives its
    // tab in the map.
    qDeleteAll(m_segments);
    m_segments.clear();
    for (BacklogInsightsTab tab : m_state.availableTabs()) {
        auto* segment = new QPushButton(insightsTabTitle(tab), m_segmentRow);
        segment->setCheckable(true);
        segment->setAutoDefault(false);
        // Segments take focus from the keyboard only, not from a click.
        segment->setFocusPolicy(Qt::TabFocus);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // A click stores the tab; the check marks follow what is stored, never the click.
        connect(segment, &QPushButton::clicked, this, [this, tab] {
            m_state.select(tab);
            // A click toggles the button's own check. The resync restores the marks from the
            // stored tab even when select emits no change.
            syncSegments();
        });
        m_segmentLayout->addWidget(segment);
        m_segments.insert(tab, segment);
    }
    syncSegments();
}

void InsightsTabBar::syncSegments()
{
    const BacklogInsightsTab selected = m_state.selectedTab();
    for (auto it = m_segments.cbegin(); it != m_segments.cend(); ++it) {
        it.value()->setChecked(it.key() == selected);
        // While the calculation runs, every segment is disabled, and that holds through any
        // rebuild.
        it.value()->setEnabled(!m_state.isCalculating());
    }
}
