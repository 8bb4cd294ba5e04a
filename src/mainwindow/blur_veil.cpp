#include "mainwindow/blur_veil.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPropertyAnimation>

BlurVeil::BlurVeil(qreal radius, int fadeMs, QWidget* parent)
    : QWidget(parent)
    , m_radius(radius)
    , m_fade(new QPropertyAnimation(this, "strength", this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_fade->setDuration(fadeMs);
    m_fade->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_fade, &QAbstractAnimation::finished, this, [this] {
        if (m_strength == 0) {
            hide();
            m_picture = QPixmap();
        }
    });
    hide();
}

void BlurVeil::cover(QWidget* source)
{
    setGeometry(source->geometry());
    m_picture = blurredPixmap(source->grab(), m_radius, source->palette().color(QPalette::Window));
    show();
    fadeTo(1);
}

void BlurVeil::uncover()
{
    fadeTo(0);
}

void BlurVeil::fadeTo(qreal strength)
{
    if (m_fade->state() == QAbstractAnimation::Running && m_fade->endValue() == strength)
        return;
    m_fade->stop();
    m_fade->setStartValue(m_strength);
    m_fade->setEndValue(strength);
    m_fade->start();
}

void BlurVeil::setStrength(qreal strength)
{
    m_strength = strength;
    // At full strength the picture hides the view beneath, which then needn't be painted
    // again each time a goose moves over it.
    setAttribute(Qt::WA_OpaquePaintEvent, m_strength >= 1);
    update();
}

void BlurVeil::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(m_strength);
    painter.drawPixmap(0, 0, m_picture);
}

QPixmap blurredPixmap(const QPixmap& source, qreal radius, const QColor& background)
{
    QGraphicsScene scene;
    QGraphicsPixmapItem* item = scene.addPixmap(source);
    auto* blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(radius);
    blur->setBlurHints(QGraphicsBlurEffect::QualityHint);
    item->setGraphicsEffect(blur);

    QImage image(source.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(source.devicePixelRatio());
    // The blur thins out towards the edges; the colour keeps them from showing through.
    image.fill(background);
    const QRectF area(QPointF(0, 0), source.deviceIndependentSize());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    scene.render(&painter, area, area);
    painter.end();
    return QPixmap::fromImage(image);
}
