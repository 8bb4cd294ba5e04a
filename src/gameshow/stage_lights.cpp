#include "gameshow/stage_lights.h"

#include "gameshow/neon_picture.h"
#include "gameshow/show_style.h"
#include "widgets/soft_shadow.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double BeamBlur = 20;
constexpr double BeamNarrowWidth = 40;
constexpr double BeamPivotBelowStage = 700;
constexpr double MarqueePitch = 26;
constexpr double MarqueeDotSize = 10;

// The beam lit and blurred, with room around it for the blur; its pivot is the middle of
// the bottom edge of the frame inside the margin.
const int BeamMargin = int(std::ceil(blurSpread(BeamBlur)));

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
        return softened(image, blurSpread(BeamBlur));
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
    // The beams are blue light on the black stage. There the screen mode gives what
    // source-over gives: the blue, which fills the beam at its full opacity, adds up
    // exactly where two beams cross, and the faint red and green differ by less than a
    // level or two. Source-over costs a fraction of it. The blurred beam is smooth
    // enough to need no filtering when it turns.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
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

void paintMarqueeDots(QPainter& painter, const QSizeF& size, double seconds, MarqueeArea area)
{
    const QColor ground = QColor::fromRgbF(0.1f, 0.05f, 0);
    const QRectF bounds(QPointF(0, 0), size);
    QPainterPath ellipse;
    ellipse.addEllipse(bounds);
    painter.save();
    if (area == MarqueeArea::Whole) {
        painter.fillRect(bounds, ground);
    } else {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(ellipse, ground);
    }

    // Inside an ellipse, the dots wholly within it are drawn as they are, those on its edge
    // through it, and those beyond it not at all: clipping every dot would cost more than
    // all of them.
    const QPointF centre = bounds.center();
    const double rx = size.width() / 2;
    const double ry = size.height() / 2;
    const auto inEllipse = [&](double x, double y) {
        const double u = (x - centre.x()) / rx;
        const double v = (y - centre.y()) / ry;
        return u * u + v * v <= 1;
    };
    const QImage& dot = marqueeDot(pictureRatio(pixelsPerPoint(painter)));
    const MarqueeGrid grid = marqueeGrid(size);
    std::vector<QPointF> onEdge;
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            const QPointF at(column * MarqueePitch, row * MarqueePitch);
            if (area == MarqueeArea::Ellipse) {
                const QRectF square(at, QSizeF(MarqueeDotSize, MarqueeDotSize));
                const bool within = inEllipse(square.left(), square.top()) && inEllipse(square.right(), square.top())
                    && inEllipse(square.left(), square.bottom()) && inEllipse(square.right(), square.bottom());
                if (!within) {
                    // The point of the square nearest the centre, in the ellipse's own measure.
                    const double nearestX = std::clamp(centre.x(), square.left(), square.right());
                    const double nearestY = std::clamp(centre.y(), square.top(), square.bottom());
                    if (inEllipse(nearestX, nearestY))
                        onEdge.push_back(at);
                    continue;
                }
            }
            painter.setOpacity(marqueeDotBrightness(row, column, seconds));
            painter.drawImage(at, dot);
        }
    }
    if (!onEdge.empty()) {
        painter.setClipPath(ellipse, Qt::IntersectClip);
        for (const QPointF& at : onEdge) {
            painter.setOpacity(marqueeDotBrightness(int(at.y() / MarqueePitch), int(at.x() / MarqueePitch), seconds));
            painter.drawImage(at, dot);
        }
    }
    painter.restore();
}
