#pragma once

#include <QList>
#include <QScrollArea>

class FinancialCard;
class FittingLabel;
class InsightsViewModel;
class QChartView;

// The "Financials" tab: the library's value in US dollars as the last calculation found
// it. Four cards (the whole board, the backlog, the finished and the abandoned games),
// the cost of an hour of play of the finished games, and the value of the six platforms
// holding the most. Amounts follow the user's locale; it changes nothing.
class InsightsFinancialsTab : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int BottomRowHeight = 280;

    explicit InsightsFinancialsTab(const InsightsViewModel& viewModel, QWidget* parent = nullptr);

    // In reading order.
    const QList<FinancialCard*>& cards() const { return m_cards; }
    FittingLabel* costFigure() const { return m_costFigure; }
    FittingLabel* costSentence() const { return m_costSentence; }
    QChartView* platformChart() const { return m_platformChart; }

private:
    QWidget* makeCostPanel(double costPerHour, QWidget* parent);

    QList<FinancialCard*> m_cards;
    FittingLabel* m_costFigure = nullptr;
    FittingLabel* m_costSentence = nullptr;
    QChartView* m_platformChart = nullptr;
};
