#pragma once

#include <QList>
#include <QScrollArea>

class BoardColumn;
class InsightsCard;
class InsightsViewModel;

// The "Charts" tab: six read-only cards over the last calculation and the live columns
// (the board's spread, the top platforms, own ratings against critic scores, the hours
// per column, the game lengths and the genres), in a page that scrolls.
class InsightsChartsTab : public QScrollArea
{
    Q_OBJECT

public:
    InsightsChartsTab(const InsightsViewModel& viewModel, const QList<BoardColumn*>& columns, QWidget* parent = nullptr);

    // The cards in reading order.
    QList<InsightsCard*> cards() const;
};
