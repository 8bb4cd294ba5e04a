/*
 * Paints an expanded column's header by hand: the name at the leading edge, a rounded count badge
 * right after the name, and a gear tool button that a stretch in the layout pushes to the trailing
 * end. Each setter repaints only when its value actually changes. A change of count starts
 * m_countFade from 0 to 1, and paintEvent draws the old count at opacity 1 − fade and the new one
 * at opacity fade, both in the same badge. The gear's symbol is rebuilt whenever the palette
 * changes, so it follows the palette's secondary colour.
 */
#include "board/column_header.h"

#include "board/board_style.h"
#include "widgets/animated_value.h"
#include "widgets/symbol_image.h"
#include "widgets/wrapped_lines.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace {

constexpr int kNameInset = 10;
constexpr int kItemSpacing = 6;
constexpr int kGearSymbolSize = 16;
constexpr int kGearInset = 10;

// The badge is the text's advance plus 12 wide and the line height plus 4 tall, centred on
// centreY; paintEvent repeats the same +12 for the name's room, and the two must stay equal.
QRectF badgeRect(const QFontMetricsF& metrics, const QString& text, qreal left, qreal centreY)
{
    const QSizeF size(metrics.horizontalAdvance(text) + 12, metrics.height() + 4);
    return QRectF(QPointF(left, centreY - size.height() / 2), size);
}

} // namespace

ColumnHeader::ColumnHeader(QWidget* parent)
    : QWidget(parent)
    , m_countFade(new AnimatedValue(1, 150, QEasingCurve::InOutQuad, this))
    , m_gear(new QToolButton(this))
{
    setFixedHeight(Height);
    m_gear->setAutoRaise(true);
    m_gear->setFocusPolicy(Qt::NoFocus);
    m_gear->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_gear->setIconSize(QSize(kGearSymbolSize, kGearSymbolSize));
    // A 16-pixel symbol with 10 on each side gives a 36-pixel square, which fits the 40-pixel
    // height.
    m_gear->setFixedSize(kGearSymbolSize + 2 * kGearInset, kGearSymbolSize + 2 * kGearInset);
    updateGearIcon();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(m_gear, 0, Qt::AlignVCenter);
    connect(m_countFade, &AnimatedValue::valueChanged, this, qOverload<>(&QWidget::update));
}

void ColumnHeader::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    update();
}

void ColumnHeader::setCount(int count)
{
    if (count == m_count)
        return;
    m_previousCount = m_count;
    m_count = count;
    // The fade restarts from 0 even if one is already running, so after quick changes the badge
    // crosses over from the count set just before.
    if (isVisible() && m_hasPainted) {
        m_countFade->jumpTo(0);
        m_countFade->animateTo(1);
    }
    update();
}

bool ColumnHeader::isFadingCount() const
{
    return m_countFade->isRunning();
}

void ColumnHeader::setFilterActive(bool active)
{
    if (active == m_filterActive)
        return;
    m_filterActive = active;
    update();
}

void ColumnHeader::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateGearIcon();
}

void ColumnHeader::updateGearIcon()
{
    m_gear->setIcon(symbolIcon(QStringLiteral("gear"), BoardStyle::secondary(palette()), kGearSymbolSize));
}

void ColumnHeader::paintEvent(QPaintEvent*)
{
    using namespace BoardStyle;
    // Set before drawing, so a count set after the first frame fades instead of jumping.
    m_hasPainted = true;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal centreY = height() / 2.0;
    const QString countText = QString::number(m_count);
    const QFont captionBold = [] {
        QFont font = captionFont();
        font.setWeight(QFont::Bold);
        return font;
    }();
    const QFontMetricsF countMetrics(captionBold);

    // The name takes its natural width; a long one gives way to the badge and the gear.
    const QFontMetricsF nameMetrics(headlineFont());
    const qreal badgeWidth = countMetrics.horizontalAdvance(countText) + 12;
    // The name gets what is left before the gear. Example: gear at x=264 with a 26-wide badge
    // gives 264−6−26−6−10 = 216; a negative room is clamped to 0.
    const qreal nameRoom = m_gear->x() - kItemSpacing - badgeWidth - kItemSpacing - kNameInset;
    const QString name = elidedLine(m_name, headlineFont(), std::max<qreal>(0, nameRoom));
    // The measured width of the elided text places the badge directly after the name rather than
    // at a fixed position.
    const qreal nameWidth = nameMetrics.horizontalAdvance(name);
    painter.setFont(headlineFont());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(kNameInset, 0, nameWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, name);

    const qreal badgeLeft = kNameInset + nameWidth + kItemSpacing;
    const qreal fade = m_countFade->value();
    // The count turns to the accent colour while a search or filter is active.
    const QColor textColor = m_filterActive ? accent(palette()) : secondary(palette());
    const QRectF badge = badgeRect(countMetrics, countText, badgeLeft, centreY);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(controlBackground(palette()), 0.6));
    painter.drawRoundedRect(badge, 8, 8);
    painter.setFont(captionBold);
    // The old count is drawn only while the crossfade has not finished.
    if (fade < 1) {
        painter.setOpacity(1 - fade);
        painter.setPen(textColor);
        painter.drawText(badge, Qt::AlignCenter, QString::number(m_previousCount));
    }
    painter.setOpacity(fade);
    painter.setPen(textColor);
    painter.drawText(badge, Qt::AlignCenter, countText);
}
