#pragma once

#include "insights/insights_tabs.h"

#include <QMap>
#include <QWidget>

class QHBoxLayout;
class QPushButton;

// The sheet's tab bar: "View" and a row of checkable segments, one per available tab,
// 540 wide (wider when their titles need it) and centred. A segment stores its tab when
// clicked; the segment of the stored tab is checked (none when that tab is not offered),
// and no segment can be used while the statistics are calculated.
class InsightsTabBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int SegmentsWidth = 540;

    explicit InsightsTabBar(InsightsTabState& state, QWidget* parent = nullptr);

    // The segment of a tab, null when the tab is not offered.
    QPushButton* segment(BacklogInsightsTab tab) const { return m_segments.value(tab); }

private:
    void rebuildSegments();
    void syncSegments();

    InsightsTabState& m_state;
    QWidget* m_segmentRow;
    QHBoxLayout* m_segmentLayout;
    QMap<BacklogInsightsTab, QPushButton*> m_segments;
};
