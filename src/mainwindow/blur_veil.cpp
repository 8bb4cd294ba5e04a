#include "mainwindow/blur_veil.h"

#include "widgets/soft_shadow.h"

#include <QFutureWatcher>
#include <QPainter>
#include <QPropertyAnimation>
#include <QtConcurrent>

#include <cmath>

BlurVeil::BlurVeil(qreal radius, int fadeMs, QWidget* parent)
    : QWidget(parent)
    , m_radius(radius)
    , m_fade(new QPropertyAnimation(this, "strength", this))
    , m_blurring(new QFutureWatcher<QImage>(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_fade->setDuration(fadeMs);
    m_fade->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_fade, &QAbstractAnimation::finished, this, [this] {
        if (m_strength == 0) {
            hide();
            m_picture = QImage();
        }
    });
    connect(m_blurring, &QFutureWatcherBase::finished, this, &BlurVeil::pictureBlurred);
    hide();
}

void BlurVeil::cover(QWidget* source)
{
    if (parentWidget() != source)
        setParent(source);
    setGeometry(source->rect());
    raise();
    const QImage picture = pictureBeneath(*this, PictureScale);
    const QColor background = source->palette().color(QPalette::Window);
    const qreal ratio = source->devicePixelRatioF();
    const QSize pixels = (QSizeF(source->size()) * ratio).toSize();
    m_blurring->setFuture(QtConcurrent::run([picture, radius = m_radius * PictureScale, background, pixels, ratio] {
        QImage blurred = blurredPicture(picture, radius, background, pixels);
        blurred.setDevicePixelRatio(ratio);
        return blurred;
    }));
    show();
}

void BlurVeil::pictureBlurred()
{
    // A picture taken for a veil since lifted is not shown.
    const bool lifting = m_fade->state() == QAbstractAnimation::Running && m_fade->endValue() == 0.0;
    if (!isVisible() || lifting)
        return;
    m_picture = m_blurring->result();
    update();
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
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setOpacity(m_strength);
    painter.drawImage(0, 0, m_picture);
}

QImage pictureBeneath(const QWidget& veil, qreal scale)
{
    const QWidget* parent = veil.parentWidget();
    if (!parent)
        return {};
    const QSize size(std::max(1, int(std::ceil(parent->width() * scale))),
                     std::max(1, int(std::ceil(parent->height() * scale))));
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(parent->palette().color(parent->backgroundRole()));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    // Children stack in the order they are listed, the last in front.
    for (QObject* object : parent->children()) {
        if (object == &veil)
            break;
        auto* child = qobject_cast<QWidget*>(object);
        if (child && !child->isWindow() && child->isVisible())
            child->render(&painter, child->pos(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    return picture;
}

QImage blurredPicture(const QImage& picture, qreal radius, const QColor& background, const QSize& size)
{
    // Opaque, so that it is drawn without blending its every pixel.
    QImage blurred(picture.size(), QImage::Format_RGB32);
    // The blur thins out towards the edges; the colour keeps them from showing through.
    blurred.fill(background);
    QPainter painter(&blurred);
    painter.drawImage(0, 0, softened(picture, radius));
    painter.end();
    return blurred.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
