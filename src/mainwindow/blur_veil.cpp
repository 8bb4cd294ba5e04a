#include "mainwindow/blur_veil.h"

#include "widgets/soft_shadow.h"

#include <QBackingStore>
#include <QFutureWatcher>
#include <QPainter>
#include <QPropertyAnimation>
#include <QWindow>
#include <QtConcurrent>

#include <cmath>
#include <cstring>

namespace {

// The size of a picture taken at `scale` of `points`.
QSize scaledSize(const QSize& points, qreal scale)
{
    return {std::max(1, int(std::ceil(points.width() * scale))), std::max(1, int(std::ceil(points.height() * scale)))};
}

// Where `widget` lies in its window's pixels.
QRect pixelArea(const QWidget& widget)
{
    const qreal ratio = widget.devicePixelRatioF();
    return QRectF(QPointF(widget.mapTo(widget.window(), QPoint(0, 0))) * ratio, QSizeF(widget.size()) * ratio)
        .toAlignedRect();
}

QSize pixelSize(const QWidget& widget)
{
    return pixelArea(widget).size();
}

} // namespace

BlurVeil::BlurVeil(qreal radius, int fadeMs, QWidget* parent)
    : QWidget(parent)
    , m_radius(radius)
    , m_fade(new QPropertyAnimation(this, "strength", this))
    , m_blurring(new QFutureWatcher<QImage>(this))
    , m_preparing(new QFutureWatcher<QImage>(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_fade->setDuration(fadeMs);
    m_fade->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_fade, &QAbstractAnimation::finished, this, [this] {
        if (m_strength == 0) {
            hide();
            m_onGround = false;
            m_picture = QImage();
            updateOpaqueness();
            // A ground made while this one was in use was let go.
            prepare(*parentWidget());
        }
    });
    connect(m_blurring, &QFutureWatcherBase::finished, this, &BlurVeil::pictureBlurred);
    connect(m_preparing, &QFutureWatcherBase::finished, this, &BlurVeil::groundPrepared);
    hide();
}

void BlurVeil::cover(QWidget* source)
{
    // Covered again while it lifts, the veil stays: the new picture fades in from here.
    if (m_fade->state() == QAbstractAnimation::Running && m_fade->endValue() == 0.0)
        m_fade->stop();
    // Shown already, the veil is what the window's pixels hold there now.
    const bool shown = !isHidden() && parentWidget() == source;
    if (parentWidget() != source)
        setParent(source);
    setGeometry(source->rect());
    raise();
    m_onGround = !shown && copyShownPixels(*source, m_ground);
    const QImage picture = m_onGround ? m_ground : pictureBeneath(*this, PictureScale);
    const QSize reduced = scaledSize(source->size(), PictureScale);
    const QColor background = source->palette().color(QPalette::Window);
    const qreal ratio = source->devicePixelRatioF();
    const QSize pixels = pixelSize(*source);
    m_blurring->setFuture(
        QtConcurrent::run([picture, reduced, radius = m_radius * PictureScale, background, pixels, ratio] {
            QImage small = picture.size() == reduced
                               ? picture
                               : picture.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // Blurred pixel for pixel: the copy's ratio would draw it at a fraction of its size.
            small.setDevicePixelRatio(1);
            QImage blurred = blurredPicture(small, radius, background, pixels);
            blurred.setDevicePixelRatio(ratio);
            return blurred;
        }));
    updateOpaqueness();
    update();
    show();
}

void BlurVeil::prepare(const QWidget& source)
{
    m_groundSize = pixelSize(source);
    if (m_groundSize.isEmpty() || m_ground.size() == m_groundSize || m_preparing->isRunning())
        return;
    m_preparing->setFuture(QtConcurrent::run([size = m_groundSize] {
        QImage ground(size, QImage::Format_RGB32);
        // Written all over, so the system has all of its memory in place.
        ground.fill(Qt::black);
        return ground;
    }));
}

void BlurVeil::groundPrepared()
{
    // The ground in use stays; the one made is let go.
    if (m_onGround)
        return;
    // Taken, not shared with the future: the copy writes into it, which a shared image
    // would do in fresh memory of its own.
    m_ground = m_preparing->future().takeResult();
    if (m_ground.size() != m_groundSize && parentWidget())
        prepare(*parentWidget());
}

void BlurVeil::pictureBlurred()
{
    // A picture taken for a veil since lifted is not shown.
    const bool lifting = m_fade->state() == QAbstractAnimation::Running && m_fade->endValue() == 0.0;
    if (!isVisible() || lifting)
        return;
    m_picture = m_blurring->result();
    updateOpaqueness();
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
    updateOpaqueness();
    update();
}

void BlurVeil::updateOpaqueness()
{
    // Opaque, the veil hides the view beneath, which then needn't be painted again each
    // time the veil, a layer in front of it or a goose changes.
    setAttribute(Qt::WA_OpaquePaintEvent, m_onGround || (!m_picture.isNull() && m_strength >= 1));
}

void BlurVeil::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_onGround)
        painter.drawImage(0, 0, m_ground);
    if (m_picture.isNull() || m_strength <= 0)
        return;
    painter.setOpacity(m_strength);
    painter.drawImage(0, 0, m_picture);
}

QImage pictureBeneath(const QWidget& veil, qreal scale)
{
    const QWidget* parent = veil.parentWidget();
    if (!parent)
        return {};
    QImage picture(scaledSize(parent->size(), scale), QImage::Format_ARGB32_Premultiplied);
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

bool copyShownPixels(const QWidget& widget, QImage& picture)
{
    QWidget* window = widget.window();
    QBackingStore* store = window->backingStore();
    const QWindow* handle = window->windowHandle();
    if (!store || !handle || !handle->isExposed())
        return false;
    bool copied = false;
    // The store hands out its pixels only for a paint; this one paints nothing.
    store->beginPaint(QRegion());
    const QPaintDevice* device = store->paintDevice();
    const auto* shown = device && device->devType() == QInternal::Image ? static_cast<const QImage*>(device) : nullptr;
    // Four bytes a pixel, alpha first, which for an opaque window are the bytes of RGB32.
    static const QList<QImage::Format> copyable{QImage::Format_RGB32, QImage::Format_ARGB32,
                                                QImage::Format_ARGB32_Premultiplied};
    const QRect area = pixelArea(widget);
    // The store's pixels one for one, whatever ratio it gives them.
    if (shown && copyable.contains(shown->format()) && QRect(QPoint(0, 0), shown->size()).contains(area)) {
        if (picture.size() != area.size() || picture.format() != QImage::Format_RGB32)
            picture = QImage(area.size(), QImage::Format_RGB32);
        const size_t lineBytes = size_t(area.width()) * 4;
        for (int y = 0; y < area.height(); ++y)
            std::memcpy(picture.scanLine(y), shown->constScanLine(area.top() + y) + size_t(area.left()) * 4, lineBytes);
        picture.setDevicePixelRatio(widget.devicePixelRatioF());
        copied = true;
    }
    store->endPaint();
    return copied;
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
