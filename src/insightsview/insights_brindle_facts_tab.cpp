/*
 * Shows a scrolling page of fact cards built from the view model's figures, two to a row. The
 * constructor builds every card once and records which card, if any, steps a metric. That card's
 * arrow calls stepMetric, which raises the press count, rebuilds the whole fact list and refreshes
 * only the card at the recorded index. The view model is held by reference, so it must outlive the
 * tab.
 */
#include "insightsview/insights_brindle_facts_tab.h"

#include "insights/brindle_facts.h"
#include "insights/insights_view_model.h"
#include "insightsview/brindle_card.h"
#include "insightsview/tab_page.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int FactsPadding = 24;

// The date is read at every call, so a press of the arrow uses the year current at that moment,
// not the year the tab was built in.
QList<BrindleFact> factsNow(const InsightsViewModel& viewModel, qint64 metricPresses)
{
    return brindleFacts(brindleFactsFigures(viewModel, QDate::currentDate().year()), metricPresses);
}

} // namespace

InsightsBrindleFactsTab::InsightsBrindleFactsTab(const InsightsViewModel& viewModel, QWidget* parent)
    : QScrollArea(parent)
    , m_viewModel(viewModel)
{
    QVBoxLayout* layout = scrollingTabPage(*this, FactsPadding, 24);
    QWidget* page = layout->parentWidget();
    m_source = addTabHeading(*layout, QStringLiteral("Brindle Backlog Stats"),
                             brindleFactsSourceText(viewModel.allGames().size()));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(20);
    const QList<BrindleFact> facts = factsNow(viewModel, m_currentMetricIndex);
    for (const BrindleFact& fact : facts) {
        const bool steps = fact.stepsMetric;
        auto* card = new BrindleCard(fact.icon, fact.color, fact.title, fact.bigStat, fact.description,
                                     steps ? QStringLiteral("arrow.clockwise") : QString(),
                                     steps ? std::function<void()>([this] { stepMetric(); }) : std::function<void()>(),
                                     page);
        // Only the stepping card's index is kept; if no fact steps, it stays -1 and metricCard()
        // returns a null pointer from QList::value.
        if (steps)
            m_metricCard = m_cards.size();
        // Cards fill each row left to right before the next: the fourth card, index 3, lands at
        // row 1, column 1.
        grid->addWidget(card, int(m_cards.size() / 2), int(m_cards.size() % 2));
        m_cards.append(card);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
}

BrindleCard* InsightsBrindleFactsTab::metricCard() const
{
    return m_cards.value(m_metricCard);
}

void InsightsBrindleFactsTab::stepMetric()
{
    ++m_currentMetricIndex;
    // Every fact is rebuilt, but only the entry at the metric card's index is used, which relies
    // on each rebuild giving the same facts in the same order.
    const BrindleFact fact = factsNow(m_viewModel, m_currentMetricIndex).at(m_metricCard);
    metricCard()->setContent(fact.icon, fact.color, fact.title, fact.bigStat, fact.description, true);
}
