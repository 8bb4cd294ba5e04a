/*
 * One switch maps each BacklogInsightsTab to a new view. Each view receives only the parts of the
 * context it uses; the Archetype view, for example, gets just the view model's archetype profile.
 * A tab value that matches no case gets an empty QWidget.
 */
#include "insightsview/insights_tab_factory.h"

#include "insights/insights_view_model.h"
#include "insightsview/insights_archetype_tab.h"
#include "insightsview/insights_brindle_facts_tab.h"
#include "insightsview/insights_charts_tab.h"
#include "insightsview/insights_financials_tab.h"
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
    case BacklogInsightsTab::Archetype: return new InsightsArchetypeTab(context.viewModel.archetypeProfile(), parent);
    case BacklogInsightsTab::Financials: return new InsightsFinancialsTab(context.viewModel, parent);
    case BacklogInsightsTab::BrindleFacts: return new InsightsBrindleFactsTab(context.viewModel, parent);
    }
    // Reached only when the tab value matches none of the cases above.
    return new QWidget(parent);
}
