#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

// The layer of the marching geese: black at 60 % opacity over the window, the geese in
// front. A click on it asks to end the march. The easter eggs put one view per goose
// in it. Hidden until a march starts; fades in as it starts and out when it ends.
class MarchingGeeseLayer : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FadeInMs = 400;
    static constexpr int FadeOutMs = 300;

    explicit MarchingGeeseLayer(QWidget* parent);

    void setMarching(bool marching);

    // Takes ownership; the goose view places and moves itself.
    void addGooseView(QWidget* goose);
    void clearGeese();

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void fadeTo(qreal opacity, int ms);
    void finishFade();

    QGraphicsOpacityEffect* m_opacity;
    QPropertyAnimation* m_fade;
};
