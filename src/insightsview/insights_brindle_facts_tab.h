#pragma once

#include <QList>
#include <QScrollArea>

class BrindleCard;
class InsightsViewModel;
class QLabel;

// The "Brindle Facts" tab of Fun Mode: playful comparisons drawn from the last
// calculation, on cards in two columns. The metric card's arrow steps from geese to
// grass snakes to sandwiches and round again; each new tab starts at the geese. Years are
// read when the cards are drawn. It changes nothing.
class InsightsBrindleFactsTab : public QScrollArea
{
    Q_OBJECT

public:
    explicit InsightsBrindleFactsTab(const InsightsViewModel& viewModel, QWidget* parent = nullptr);

    // The presses of the metric card's arrow.
    qint64 currentMetricIndex() const { return m_currentMetricIndex; }
    QLabel* sourceLabel() const { return m_source; }
    // In reading order, the metric card second.
    const QList<BrindleCard*>& cards() const { return m_cards; }
    BrindleCard* metricCard() const;

private:
    void stepMetric();

    const InsightsViewModel& m_viewModel;
    qint64 m_currentMetricIndex = 0;
    QLabel* m_source;
    QList<BrindleCard*> m_cards;
    qsizetype m_metricCard = -1;
};
