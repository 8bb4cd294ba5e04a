/*
 * Shows an SVG picture, scaled to a fixed height, over a blurred purple-to-blue circle, in a
 * widget sized to the picture plus room for the glow on every side. The glow pixmap is built once
 * per device pixel ratio and kept, while the picture goes through a drawing cache keyed on its
 * frame size and ratio.
 */
#include "extras/empty_day_picture.h"

#include "widgets/cached_drawing.h"
#include "widgets/palette_style.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace {

const QString HexPicturePath = QStringLiteral(":/images/hex.svg");
constexpr qreal GlowBlur = 20;
constexpr qreal GlowScale = 1.25;

} // namespace

EmptyDayPicture::EmptyDayPicture(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("emptyDayPicture"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QSvgRenderer renderer(HexPicturePath);
    // An unreadable picture counts as 1 × 1, so the frame is a 140 square with no division by
    // zero. A 200 × 100 picture gives 280 × 140, and a 376 × 236 widget.
    const QSizeF natural = renderer.isValid() ? QSizeF(renderer.defaultSize()) : QSizeF(1, 1);
    m_pictureSize = QSizeF(PictureHeight * natural.width() / natural.height(), PictureHeight);
    setFixedSize(QSize(int(std::ceil(m_pictureSize.width())), PictureHeight) + QSize(2 * GlowRoom, 2 * GlowRoom));
}

QRect EmptyDayPicture::pictureFrame() const
{
    // Its width comes from the fixed widget width, so it is the picture width rounded up.
    return QRect(QPoint(GlowRoom, GlowRoom), QSize(width() - 2 * GlowRoom, PictureHeight));
}

// A circle inscribed in the picture's frame, grown by a quarter and blurred.
QPixmap EmptyDayPicture::glow(qreal devicePixelRatio)
{
    // Rebuilt only when the ratio changes.
    if (!m_glow.isNull() && qFuzzyCompare(m_glow.devicePixelRatio(), devicePixelRatio))
        return m_glow;
    const QSize pixels = (QSizeF(size()) * devicePixelRatio).toSize();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(devicePixelRatio, devicePixelRatio);
        const QRectF frame = pictureFrame();
        // 140 × 1.25 = 175, still within the widget's 236 height.
        const qreal diameter = std::min(frame.width(), frame.height()) * GlowScale;
        const QRectF circle(frame.center() - QPointF(diameter, diameter) / 2, QSizeF(diameter, diameter));
        QLinearGradient gradient(circle.topLeft(), circle.bottomRight());
        gradient.setColorAt(0, PaletteStyle::withOpacity(PaletteStyle::purple(palette()), 0.45));
        gradient.setColorAt(1, PaletteStyle::withOpacity(PaletteStyle::blue(palette()), 0.35));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(circle);
    }
    // Blurred by shrinking and growing again, twice, for a soft edge without banding.
    const qreal shrink = GlowBlur * devicePixelRatio / 4;
    for (int pass = 0; pass < 2; ++pass)
        image = image.scaled((QSizeF(pixels) / shrink).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_glow = QPixmap::fromImage(image);
    m_glow.setDevicePixelRatio(devicePixelRatio);
    return m_glow;
}

void EmptyDayPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const qreal dpr = devicePixelRatioF();
    painter.drawPixmap(0, 0, glow(dpr));
    const QRect frame = pictureFrame();
    // Size and ratio are in the key so different frames or screens do not share a drawing.
    const QString key = QStringLiteral("hex-picture:%1x%2:%3").arg(frame.width()).arg(frame.height()).arg(dpr);
    // A missing picture leaves only the glow.
    painter.drawPixmap(frame.topLeft(), cachedDrawing(key, frame.size(), dpr, [&frame](QPainter& canvas) {
        QSvgRenderer renderer(HexPicturePath);
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        // Fills the frame, keeping the picture's proportions.
        renderer.render(&canvas, QRectF(QPointF(0, 0), QSizeF(frame.size())));
    }));
}
