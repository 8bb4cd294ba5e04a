#pragma once

#include <QWidget>

// A widget drawn on a rounded panel of the control background (the palette's base) at
// some opacity: the cards, lists and genre rows of the insights sheet.
class RoundedPanel : public QWidget
{
    Q_OBJECT

public:
    RoundedPanel(qreal radius, qreal opacity, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_radius;
    qreal m_opacity;
};
