#pragma once

#include "insightsview/rounded_panel.h"

class QLabel;
class QVBoxLayout;

// A card of the charts tab: a title in the headline style, an optional subtitle under
// it, and 16 pixels below them its chart or a notice in place of one, on a rounded panel
// of the control background at half opacity.
class InsightsCard : public RoundedPanel
{
    Q_OBJECT

public:
    InsightsCard(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    QString title() const;
    // Puts the chart (or any other content) under the titles.
    void setBody(QWidget* body);
    // A notice in place of a chart: "No playtime data available.", at least this high.
    QLabel* setNotice(const QString& text, int minimumHeight);

private:
    QLabel* m_title;
    QVBoxLayout* m_layout;
    QWidget* m_body = nullptr;
};
