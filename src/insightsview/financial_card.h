#pragma once

#include "insightsview/rounded_panel.h"

class FittingLabel;

// One money figure of the "Financials" tab: its symbol and caption, the amount in whole
// US dollars in the card's colour (shrinking to 80 % on one line when short of room) and
// a sentence under it, on a panel outlined in that colour, at least 140 high.
class FinancialCard : public RoundedPanel
{
    Q_OBJECT

public:
    static constexpr int MinimumHeight = 140;

    FinancialCard(const QString& icon, const QColor& color, const QString& title, double value,
                  const QString& description, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    FittingLabel* amountLabel() const { return m_amount; }

private:
    QString m_title;
    FittingLabel* m_amount;
};
