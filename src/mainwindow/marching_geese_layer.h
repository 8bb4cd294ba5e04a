#pragma once

#include <QWidget>

class QPropertyAnimation;

// The layer of the marching geese: black at 60 % opacity over the window, the geese in
// front. A click on it asks to end the march. The easter eggs put one view per goose
// in it, which draws itself at the layer's opacity. Hidden until a march starts; fades
// in as it starts and out when it ends.
//
// It fades by painting at its opacity rather than through a graphics effect, which
// would draw the whole window-sized layer into a picture of its own on every frame.
class MarchingGeeseLayer : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

public:
    static constexpr int FadeInMs = 400;
    static constexpr int FadeOutMs = 300;

    explicit MarchingGeeseLayer(QWidget* parent);

    void setMarching(bool marching);

    // From 0, unseen, to 1.
    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);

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

    qreal m_opacity = 0;
    QPropertyAnimation* m_fade;
};
