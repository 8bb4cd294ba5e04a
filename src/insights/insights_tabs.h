#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// The tabs of the insights sheet, in the order of its tab bar. Each is stored in the
// settings by its title.
enum class BacklogInsightsTab { Charts, Leaderboards, Timeline, Archetype, Financials, BrindleFacts };

// Every tab in tab-bar order.
const QList<BacklogInsightsTab>& allInsightsTabs();
// "Charts", "Top 100", "Release Timeline", "Character Sheet", "Financials", "Brindle Facts".
QString insightsTabTitle(BacklogInsightsTab tab);
// The tab whose title equals the text exactly (letter case and spaces count), or none.
std::optional<BacklogInsightsTab> insightsTabFromTitle(const QString& title);
// Every tab, "Brindle Facts" only in Fun Mode.
QList<BacklogInsightsTab> availableInsightsTabs(bool isFunEnabled);

// Which tab the insights sheet shows and whether it may change: the last chosen tab is
// kept in the settings under "lastSelectedInsightsTab", and Fun Mode is read from its
// shared setting (isFunModeEnabled). The fun tab only shows in Fun Mode: it gives way to
// "Charts" when a calculation ends, or when Fun Mode is switched off, while it is the
// chosen tab. Main thread only.
class InsightsTabState : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* SelectedTabKey = "lastSelectedInsightsTab";

    explicit InsightsTabState(QObject* parent = nullptr);

    bool isFunEnabled() const { return m_isFunEnabled; }
    QList<BacklogInsightsTab> availableTabs() const { return availableInsightsTabs(m_isFunEnabled); }
    // The stored tab; a text that names none reads as "Charts". It may be a tab that is
    // not available (the fun tab stored while Fun Mode is off): then no segment is chosen.
    BacklogInsightsTab selectedTab() const;
    // The statistics are being calculated: the tab bar cannot be used. True at first.
    bool isCalculating() const { return m_isCalculating; }

    // Stores the tab, whether or not it was the stored one before.
    void select(BacklogInsightsTab tab);
    // The calculation ended: the tabs may be used, and a fun tab left over from Fun Mode
    // gives way to "Charts".
    void finishCalculating();
    // Fun Mode was toggled elsewhere: reads the setting again.
    void reloadFunEnabled();

Q_SIGNALS:
    void selectedTabChanged(BacklogInsightsTab tab);
    void availableTabsChanged();
    void isCalculatingChanged(bool value);

private:
    void leaveFunTabUnlessFun();

    bool m_isFunEnabled;
    bool m_isCalculating = true;
};
