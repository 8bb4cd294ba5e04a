/*
 * Dims the window behind the marching geese and fades that dimming in and out through the animated
 * "opacity" property, with setMarching choosing the direction. When a fade to zero finishes, the
 * layer hides and deletes every direct child widget, which are the goose views handed in through
 * addGooseView.
 */
#include "mainwindow/marching_geese_layer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

MarchingGeeseLayer::MarchingGeeseLayer(QWidget* parent)
    : QWidget(parent)
    , m_fade(new QPropertyAnimation(this, "opacity", this))
{
    m_fade->setEasingCurve(QEasingCurve::InOutQuad);
    // Only a fade that ends at zero hides the layer, so a finished fade-in never clears the geese.
    connect(m_fade, &QAbstractAnimation::finished, this, [this] {
        if (m_opacity == 0)
            finishFade();
    });
    hide();
}

void MarchingGeeseLayer::setMarching(bool marching)
{
    if (marching) {
        // A hidden layer restarts from zero so that its fade-in begins unseen rather than from a
        // leftover value.
        if (isHidden())
            setOpacity(0);
        show();
        fadeTo(1, FadeInMs);
    } else if (!isHidden()) {
        fadeTo(0, FadeOutMs);
    } else {
        finishFade();
    }
}

void MarchingGeeseLayer::fadeTo(qreal opacity, int ms)
{
    m_fade->stop();
    m_fade->setDuration(ms);
    m_fade->setStartValue(m_opacity);
    m_fade->setEndValue(opacity);
    m_fade->start();
}

void MarchingGeeseLayer::setOpacity(qreal opacity)
{
    m_opacity = opacity;
    // The geese repaint with it.
    update();
}

void MarchingGeeseLayer::finishFade()
{
    hide();
    clearGeese();
}

void MarchingGeeseLayer::addGooseView(QWidget* goose)
{
    goose->setParent(this);
    goose->show();
}

void MarchingGeeseLayer::clearGeese()
{
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void MarchingGeeseLayer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(0.6 * 255 * m_opacity)));
}

void MarchingGeeseLayer::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    Q_EMIT tapped();
}
