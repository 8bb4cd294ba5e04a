#include "insightsview/insights_tab_factory.h"

#include "insightsview/insights_charts_tab.h"
#include "insightsview/insights_leaderboards_tab.h"
#include "insightsview/insights_timeline_tab.h"

#include <QWidget>

QWidget* makeInsightsTab(BacklogInsightsTab tab, const InsightsTabContext& context, QWidget* parent)
{
    switch (tab) {
    case BacklogInsightsTab::Charts: return new InsightsChartsTab(context.viewModel, context.columns, parent);
    case BacklogInsightsTab::Leaderboards:
        return new InsightsLeaderboardsTab(context.viewModel, context.window, context.dismiss, parent);
    case BacklogInsightsTab::Timeline:
        return new InsightsTimelineTab(context.viewModel, context.window, context.inspector, context.dismiss, parent);
    case BacklogInsightsTab::Archetype:
    case BacklogInsightsTab::Financials:
    case BacklogInsightsTab::BrindleFacts: break;
    }
    return new QWidget(parent);
}
