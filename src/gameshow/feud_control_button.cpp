/*
 * A yellow plate button whose whole look, meaning the plate, symbol, label and glow, is rendered
 * into one image at full scale and then drawn through a painter scaled by m_scale. fullSize fixes
 * the layout at scale 1. sizeHint, plateRect and paintEvent each multiply by the same scale, so
 * the widget's size, its clickable area and its drawing stay in step. The image is rebuilt only
 * when the ratio or size it needs changes. setScale resizes the widget itself.
 */
#include "gameshow/feud_control_button.h"

#include "gameshow/neon_picture.h"
#include "gameshow/show_style.h"
#include "widgets/soft_shadow.h"
#include "widgets/symbol_image.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr qreal LabelSize = 13;
constexpr qreal SymbolSize = 12;
constexpr qreal SymbolGap = 6;
constexpr qreal PaddingAcross = 16;
constexpr qreal PaddingDown = 8;
constexpr qreal PlateRadius = 8;
constexpr qreal PressedScale = 0.95;
constexpr qreal PlateGlowBlur = 5;

} // namespace

FeudControlButton::FeudControlButton(const QString& title, const QString& symbol, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
{
    // The text is set before resize(sizeHint()) because the size is measured from it.
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
}

QFont FeudControlButton::labelFont() const
{
    return ShowStyle::font(LabelSize, QFont::Bold, ShowStyle::Design::Rounded, this);
}

void FeudControlButton::setScale(qreal scale)
{
    m_scale = scale;
    resize(sizeHint());
    update();
}

QSizeF FeudControlButton::fullSize() const
{
    const QFontMetricsF metrics(labelFont(), this);
    // For a 40-point label the width is 12 + 6 + 40 + 32 = 90 points of plate. The height is the
    // larger of the font's line height and the 12-point symbol, plus 16.
    const qreal width = SymbolSize + SymbolGap + metrics.horizontalAdvance(text()) + 2 * PaddingAcross;
    const qreal height = std::max<qreal>(metrics.height(), SymbolSize) + 2 * PaddingDown;
    // Rounding up keeps the image and the widget on whole points, so the glow's edge is never cut
    // off.
    return QSizeF(std::ceil(width + 2 * GlowMargin), std::ceil(height + 2 * GlowMargin));
}

QSize FeudControlButton::sizeHint() const
{
    const QSizeF size = fullSize() * m_scale;
    // A 110×52 full size at scale 0.7 gives 77×36.4, which is rounded up to 77×37.
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

QRectF FeudControlButton::fullPlate() const
{
    return QRectF(QPointF(0, 0), fullSize()).adjusted(GlowMargin, GlowMargin, -GlowMargin, -GlowMargin);
}

QRectF FeudControlButton::plateRect() const
{
    const QRectF plate = fullPlate();
    // With the plate at (10,10), 90×32, a scale of 0.5 gives (5,5), 45×16; this is what hitButton
    // tests against, not the pressed, shrunken drawing.
    return QRectF(plate.topLeft() * m_scale, plate.size() * m_scale);
}

bool FeudControlButton::hitButton(const QPoint& position) const
{
    return plateRect().contains(position);
}

QImage FeudControlButton::picture(qreal ratio) const
{
    // The image holds fullSize × ratio pixels and is tagged with that ratio, so it paints as
    // fullSize points at (0,0).
    QImage plate((fullSize() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    plate.setDevicePixelRatio(ratio);
    plate.fill(Qt::transparent);
    QPainter painter(&plate);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = fullPlate();
    QPainterPath shape;
    shape.addRoundedRect(face, PlateRadius, PlateRadius);
    painter.fillPath(shape, ShowStyle::yellow());

    const QFont font = labelFont();
    const QFontMetricsF metrics(font, &plate);
    const qreal labelWidth = SymbolSize + SymbolGap + metrics.horizontalAdvance(text());
    // Symbol and label are centred as one group: the group's width is symbol + gap + text, and it
    // starts half that width left of the plate's centre.
    const QRectF symbol(face.center().x() - labelWidth / 2, face.center().y() - SymbolSize / 2, SymbolSize,
                        SymbolSize);
    paintSymbol(painter, m_symbol, symbol, Qt::black);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(symbol.right() + SymbolGap, face.top(), labelWidth, face.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
    painter.end();

    QColor glow = ShowStyle::yellow();
    glow.setAlphaF(0.5f);
    // The blur is multiplied by ratio because the image holds ratio pixels per point. The plate is
    // drawn again on top, so the glow only shows around it.
    QImage withGlow = softShadow(plate, glow, blurSpread(PlateGlowBlur) * ratio);
    QPainter over(&withGlow);
    over.drawImage(QPointF(0, 0), plate);
    return withGlow;
}

void FeudControlButton::paintEvent(QPaintEvent*)
{
    // The scale is folded into the ratio, so a shrunk button gets an image close to the pixels it
    // actually covers.
    const qreal ratio = pictureRatio(devicePixelRatioF() * m_scale);
    // The picture is rebuilt when it is missing, when the ratio changed, or when the text or font
    // gave it a new size.
    if (m_picture.isNull() || m_picture.devicePixelRatio() != ratio || m_picture.size() != (fullSize() * ratio).toSize())
        m_picture = picture(ratio);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // After this scale, every drawing step works in full-scale coordinates.
    painter.scale(m_scale, m_scale);
    // Pressed, the plate and its glow shrink about the centre.
    if (isDown()) {
        const QPointF centre = QRectF(QPointF(0, 0), fullSize()).center();
        painter.translate(centre);
        painter.scale(PressedScale, PressedScale);
        painter.translate(-centre);
    }
    painter.drawImage(QPointF(0, 0), m_picture);
}
