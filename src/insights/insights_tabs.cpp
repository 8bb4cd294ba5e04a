/*
 * Maps the insights tabs to and from their titles, which also serve as the stored setting value,
 * and tracks the chosen tab and whether Fun Mode shows the fun tab. InsightsTabState keeps no copy
 * of the chosen tab: selectedTab reads the settings on every call and select writes them, so the
 * stored title is the only record. Fun Mode is read once at construction and again only by
 * reloadFunEnabled. finishCalculating and reloadFunEnabled both end in leaveFunTabUnlessFun, which
 * moves a stored fun tab back to Charts.
 */
#include "insights/insights_tabs.h"

#include "store/fun_mode_setting.h"

#include <QSettings>

const QList<BacklogInsightsTab>& allInsightsTabs()
{
    using T = BacklogInsightsTab;
    // Built on the first call and shared after that. availableInsightsTabs copies the list before
    // removing the fun tab, so this list keeps all six.
    static const QList<BacklogInsightsTab> tabs{T::Charts,    T::Leaderboards, T::Timeline,
                                                T::Archetype, T::Financials,   T::BrindleFacts};
    return tabs;
}

QString insightsTabTitle(BacklogInsightsTab tab)
{
    switch (tab) {
    case BacklogInsightsTab::Charts: return QStringLiteral("Charts");
    case BacklogInsightsTab::Leaderboards: return QStringLiteral("Top 100");
    case BacklogInsightsTab::Timeline: return QStringLiteral("Release Timeline");
    case BacklogInsightsTab::Archetype: return QStringLiteral("Character Sheet");
    case BacklogInsightsTab::Financials: return QStringLiteral("Financials");
    case BacklogInsightsTab::BrindleFacts: return QStringLiteral("Brindle Facts");
    }
    // Reached only for a value outside the enum. No tab has an empty title, so this text never
    // maps back to a tab.
    return {};
}

std::optional<BacklogInsightsTab> insightsTabFromTitle(const QString& title)
{
    for (BacklogInsightsTab tab : allInsightsTabs())
        if (insightsTabTitle(tab) == title)
            return tab;
    return std::nullopt;
}

QList<BacklogInsightsTab> availableInsightsTabs(bool isFunEnabled)
{
    QList<BacklogInsightsTab> tabs = allInsightsTabs();
    if (!isFunEnabled)
        tabs.removeAll(BacklogInsightsTab::BrindleFacts);
    return tabs;
}

InsightsTabState::InsightsTabState(QObject* parent)
    : QObject(parent)
    , m_isFunEnabled(isFunModeEnabled())
{
}

BacklogInsightsTab InsightsTabState::selectedTab() const
{
    const QString stored = QSettings().value(QLatin1String(SelectedTabKey)).toString();
    // A missing or unknown stored title gives Charts.
    return insightsTabFromTitle(stored).value_or(BacklogInsightsTab::Charts);
}

void InsightsTabState::select(BacklogInsightsTab tab)
{
    // Read before writing so that the signal fires only on a real change. The write happens either
    // way.
    const BacklogInsightsTab before = selectedTab();
    QSettings().setValue(QLatin1String(SelectedTabKey), insightsTabTitle(tab));
    if (tab != before)
        Q_EMIT selectedTabChanged(tab);
}

void InsightsTabState::finishCalculating()
{
    // A second call emits nothing and does not check the fun tab again.
    if (!m_isCalculating)
        return;
    m_isCalculating = false;
    Q_EMIT isCalculatingChanged(false);
    leaveFunTabUnlessFun();
}

void InsightsTabState::reloadFunEnabled()
{
    const bool fun = isFunModeEnabled();
    if (fun == m_isFunEnabled)
        return;
    m_isFunEnabled = fun;
    Q_EMIT availableTabsChanged();
    leaveFunTabUnlessFun();
}

void InsightsTabState::leaveFunTabUnlessFun()
{
    // The stored tab was the fun one here, so select emits selectedTabChanged(Charts).
    if (!m_isFunEnabled && selectedTab() == BacklogInsightsTab::BrindleFacts)
        select(BacklogInsightsTab::Charts);
}
