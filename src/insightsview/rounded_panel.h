#pragma once

#include <QColor>
#include <QWidget>

// A widget drawn on a rounded panel of the control background (the palette's base) at
// some opacity, outlined when given a colour: the cards, lists and genre rows of the
// insights sheet.
class RoundedPanel : public QWidget
{
    Q_OBJECT

public:
    RoundedPanel(qreal radius, qreal opacity, QWidget* parent = nullptr);

    // A 1-pixel line along the edge; none when invalid (at first).
    void setOutline(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_radius;
    qreal m_opacity;
    QColor m_outline;
};
