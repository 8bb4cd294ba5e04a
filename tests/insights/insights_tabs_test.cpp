#include "insights/insights_tabs.h"
#include "store/fun_mode_setting.h"

#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Tab = BacklogInsightsTab;

class InsightsTabsTest : public ::testing::Test
{
protected:
    void SetUp() override { QSettings().clear(); }

    static void store(const std::optional<QString>& tab, std::optional<bool> fun)
    {
        if (tab)
            QSettings().setValue(QLatin1String(InsightsTabState::SelectedTabKey), *tab);
        if (fun)
            QSettings().setValue(QLatin1String(FunModeSettingKey), *fun);
    }

    static QVariant storedTab() { return QSettings().value(QLatin1String(InsightsTabState::SelectedTabKey)); }
};

} // namespace

TEST_F(InsightsTabsTest, TitlesNameTabsExactly)
{
    QStringList titles;
    for (Tab tab : allInsightsTabs()) {
        titles << insightsTabTitle(tab);
        EXPECT_EQ(insightsTabFromTitle(insightsTabTitle(tab)), tab);
    }
    EXPECT_EQ(titles, QStringList({"Charts", "Top 100", "Release Timeline", "Character Sheet", "Financials",
                                   "Brindle Facts"}));
    for (const char* text : {"charts", "Top100", " Charts", "Charts ", "", "Insights"})
        EXPECT_EQ(insightsTabFromTitle(QString::fromLatin1(text)), std::nullopt) << text;
    EXPECT_EQ(availableInsightsTabs(true), allInsightsTabs());
    EXPECT_EQ(availableInsightsTabs(false),
              QList<Tab>({Tab::Charts, Tab::Leaderboards, Tab::Timeline, Tab::Archetype, Tab::Financials}));
}

// What a stored tab becomes under each Fun Mode setting, before and after the
// calculation, and what stays stored.
TEST_F(InsightsTabsTest, StoredTabAgainstFunMode)
{
    struct Case
    {
        std::optional<QString> stored;
        std::optional<bool> fun; // none: never stored
        Tab whileCalculating;
        Tab afterwards;
        std::optional<QString> storedAfterwards; // none: nothing stored
    };
    const std::optional<bool> never;
    const Case cases[] = {
        {"Top 100", true, Tab::Leaderboards, Tab::Leaderboards, "Top 100"},
        {"Top 100", false, Tab::Leaderboards, Tab::Leaderboards, "Top 100"},
        {"Top 100", never, Tab::Leaderboards, Tab::Leaderboards, "Top 100"},
        // Another letter case, a missing space or an unknown title reads as Charts and
        // stays stored until the user picks a tab.
        {"top 100", true, Tab::Charts, Tab::Charts, "top 100"},
        {"Top100", false, Tab::Charts, Tab::Charts, "Top100"},
        {"Leaderboards", never, Tab::Charts, Tab::Charts, "Leaderboards"},
        {std::nullopt, true, Tab::Charts, Tab::Charts, std::nullopt},
        {std::nullopt, never, Tab::Charts, Tab::Charts, std::nullopt},
        // The fun tab only outlives the calculation in Fun Mode; off, "Charts" is stored.
        {"Brindle Facts", true, Tab::BrindleFacts, Tab::BrindleFacts, "Brindle Facts"},
        {"Brindle Facts", false, Tab::BrindleFacts, Tab::Charts, "Charts"},
        // Never stored, Fun Mode is on, as the main window reads it.
        {"Brindle Facts", never, Tab::BrindleFacts, Tab::BrindleFacts, "Brindle Facts"},
    };
    for (const Case& c : cases) {
        const QString label = c.stored.value_or("(none)") + " / fun " + (c.fun ? (*c.fun ? "on" : "off") : "never");
        QSettings().clear();
        store(c.stored, c.fun);
        InsightsTabState state;
        EXPECT_EQ(state.isFunEnabled(), c.fun.value_or(true)) << label.toStdString();
        EXPECT_EQ(state.availableTabs().size(), c.fun.value_or(true) ? 6 : 5) << label.toStdString();
        EXPECT_TRUE(state.isCalculating());
        EXPECT_EQ(state.selectedTab(), c.whileCalculating) << label.toStdString();

        QSignalSpy calculating(&state, &InsightsTabState::isCalculatingChanged);
        state.finishCalculating();
        EXPECT_FALSE(state.isCalculating());
        EXPECT_EQ(calculating.count(), 1);
        EXPECT_EQ(state.selectedTab(), c.afterwards) << label.toStdString();
        const QVariant stored = storedTab();
        EXPECT_EQ(stored.isValid() ? std::optional<QString>(stored.toString()) : std::nullopt, c.storedAfterwards)
            << label.toStdString();
    }
}

TEST_F(InsightsTabsTest, FunModeSwitchedOffLeavesOnlyTheFunTab)
{
    store(QStringLiteral("Brindle Facts"), true);
    InsightsTabState state;
    state.finishCalculating();
    QSignalSpy selected(&state, &InsightsTabState::selectedTabChanged);
    QSignalSpy available(&state, &InsightsTabState::availableTabsChanged);

    store(std::nullopt, false);
    state.reloadFunEnabled();
    EXPECT_EQ(available.count(), 1);
    EXPECT_EQ(state.availableTabs().size(), 5);
    EXPECT_EQ(state.selectedTab(), Tab::Charts);
    EXPECT_EQ(storedTab().toString(), "Charts");
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).value<Tab>(), Tab::Charts);

    // Back on: the sixth tab returns, the selection stays.
    store(std::nullopt, true);
    state.reloadFunEnabled();
    EXPECT_EQ(state.availableTabs().size(), 6);
    EXPECT_EQ(state.selectedTab(), Tab::Charts);

    // Off while another tab shows: it stays.
    state.select(Tab::Financials);
    store(std::nullopt, false);
    state.reloadFunEnabled();
    EXPECT_EQ(state.selectedTab(), Tab::Financials);
    EXPECT_EQ(storedTab().toString(), "Financials");

    // A signal that changes nothing here (the main window stored its default) is no change.
    available.clear();
    state.reloadFunEnabled();
    EXPECT_EQ(available.count(), 0);
}
