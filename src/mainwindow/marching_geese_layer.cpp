#include "mainwindow/marching_geese_layer.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

MarchingGeeseLayer::MarchingGeeseLayer(QWidget* parent)
    : QWidget(parent)
    , m_opacity(new QGraphicsOpacityEffect(this))
    , m_fade(new QPropertyAnimation(m_opacity, "opacity", this))
{
    setGraphicsEffect(m_opacity);
    m_fade->setDuration(FadeOutMs);
    m_fade->setEasingCurve(QEasingCurve::InOutQuad);
    m_fade->setEndValue(0.0);
    connect(m_fade, &QAbstractAnimation::finished, this, &MarchingGeeseLayer::finishFade);
    hide();
}

void MarchingGeeseLayer::setMarching(bool marching)
{
    m_fade->stop();
    if (marching) {
        m_opacity->setOpacity(1);
        show();
    } else if (!isHidden()) {
        m_fade->start();
    } else {
        finishFade();
    }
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
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(0.6 * 255)));
}

void MarchingGeeseLayer::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    Q_EMIT tapped();
}
