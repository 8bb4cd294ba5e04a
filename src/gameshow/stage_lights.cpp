#include "gameshow/stage_lights.h"

#include "gameshow/show_style.h"
#include "widgets/soft_shadow.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace {

constexpr double BeamBlur = 20;
constexpr double BeamNarrowWidth = 40;
constexpr double BeamPivotBelowStage = 700;
constexpr double MarqueePitch = 26;
constexpr double MarqueeDotSize = 10;

// The beam lit and blurred, with room around it for the blur; its pivot is the middle of
// the bottom edge of the frame inside the margin.
constexpr int BeamMargin = int(2 * BeamBlur);

const QImage& blurredBeam()
{
    static const QImage beam = [] {
        const QRectF frame(BeamMargin, BeamMargin, SpotlightBeamSize.width(), SpotlightBeamSize.height());
        QImage image((frame.size() + QSizeF(2 * BeamMargin, 2 * BeamMargin)).toSize(),
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient light(frame.bottomLeft(), frame.topLeft());
        light.setColorAt(0, QColor::fromRgbF(0.1f, 0.4f, 1.0f, 0.4f));
        light.setColorAt(0.5, QColor::fromRgbF(0.1f, 0.6f, 1.0f, 0.15f));
        light.setColorAt(1, QColor::fromRgbF(0.1f, 0.6f, 1.0f, 0));
        painter.fillPath(lightBeamShape(frame), light);
        painter.end();
        return softenedImage(image, BeamBlur);
    }();
    return beam;
}

const QImage& marqueeDot(qreal devicePixelRatio)
{
    static QImage dot;
    if (dot.isNull() || dot.devicePixelRatio() != devicePixelRatio) {
        const int pixels = int(std::ceil(MarqueeDotSize * devicePixelRatio));
        dot = QImage(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        dot.fill(Qt::transparent);
        QPainter painter(&dot);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ShowStyle::yellow());
        painter.drawEllipse(QRectF(0, 0, pixels, pixels));
        painter.end();
        dot.setDevicePixelRatio(devicePixelRatio);
    }
    return dot;
}

} // namespace

double spotlightBeamAngle(const SpotlightBeam& beam, double delay, double elapsed)
{
    const double swinging = elapsed - delay;
    if (swinging <= 0)
        return beam.startAngle;
    static const QEasingCurve curve = ShowStyle::easeInOut();
    const double swings = swinging / beam.swingSeconds;
    const double whole = std::floor(swings);
    double progress = curve.valueForProgress(swings - whole);
    // Every other swing runs back.
    if (std::fmod(whole, 2) != 0)
        progress = 1 - progress;
    return beam.startAngle + (beam.endAngle - beam.startAngle) * progress;
}

QPainterPath lightBeamShape(const QRectF& rect)
{
    QPainterPath path(rect.topLeft());
    path.lineTo(rect.topRight());
    path.lineTo(rect.center().x() + BeamNarrowWidth / 2, rect.bottom());
    path.lineTo(rect.center().x() - BeamNarrowWidth / 2, rect.bottom());
    path.closeSubpath();
    return path;
}

void paintSpotlightRig(QPainter& painter, const QSizeF& size, const std::array<double, 4>& angles)
{
    const QImage& beam = blurredBeam();
    const QPointF pivotInBeam(beam.width() / 2.0, beam.height() - BeamMargin);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    for (size_t i = 0; i < SpotlightBeams.size(); ++i) {
        painter.save();
        painter.translate(size.width() * SpotlightBeams[i].widthFraction, size.height() + BeamPivotBelowStage);
        painter.rotate(angles[i]);
        painter.drawImage(-pivotInBeam, beam);
        painter.restore();
    }
    painter.restore();
}

MarqueeGrid marqueeGrid(const QSizeF& size)
{
    return {int(std::floor(size.width() / MarqueePitch)) + 2, int(std::floor(size.height() / MarqueePitch)) + 2};
}

double marqueeDotBrightness(int row, int column, double seconds)
{
    const double i = row * 13 + column * 7;
    return (std::sin(seconds * (std::sin(i) * 1.5 + 2) + i) + 1) * 0.5 * 0.75 + 0.15;
}

void paintMarqueeDots(QPainter& painter, const QSizeF& size, double seconds, const QPainterPath& inside)
{
    const QColor ground = QColor::fromRgbF(0.1f, 0.05f, 0);
    painter.save();
    if (inside.isEmpty()) {
        painter.fillRect(QRectF(QPointF(0, 0), size), ground);
    } else {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(inside, ground);
        painter.setClipPath(inside, Qt::IntersectClip);
    }
    const QImage& dot = marqueeDot(painter.device()->devicePixelRatio());
    const MarqueeGrid grid = marqueeGrid(size);
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            painter.setOpacity(marqueeDotBrightness(row, column, seconds));
            painter.drawImage(QPointF(column * MarqueePitch, row * MarqueePitch), dot);
        }
    }
    painter.restore();
}
