#include "widgets/overlay_scroll_bar.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionSlider>

namespace {

constexpr int OverlayEdgeGap = 1;
constexpr int MinimumHandleLength = 24;
const QColor HandleColor(128, 128, 128, 150);

// The thin bar's look: no arrows, a bare track and a rounded grey handle that runs the
// whole length of the bar. One style serves every overlay bar: a board of many columns
// has as many bars, and a style sheet of each bar's own would be parsed and kept once per
// bar.
class OverlayScrollBarStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_ScrollBarExtent:
            return OverlayScrollBar::Thickness;
        case PM_ScrollBarSliderMin:
            return MinimumHandleLength;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar)
            return QProxyStyle::subControlRect(control, option, part, widget);
        // Vertical only: the bar lies over the right edge of its area.
        const QRect track = bar->rect;
        const int length = track.height();
        int handle = length;
        if (bar->maximum != bar->minimum) {
            const qint64 range = qint64(bar->maximum) - bar->minimum;
            handle = int(qint64(bar->pageStep) * length / (range + bar->pageStep));
            handle = std::min(std::max(handle, MinimumHandleLength), length);
        }
        const int top = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - handle,
                                                bar->upsideDown);
        switch (part) {
        case SC_ScrollBarGroove:
            return track;
        case SC_ScrollBarSlider:
            return QRect(track.left(), track.top() + top, track.width(), handle);
        case SC_ScrollBarSubPage:
            return QRect(track.left(), track.top(), track.width(), top);
        case SC_ScrollBarAddPage:
            return QRect(track.left(), track.top() + top + handle, track.width(), length - top - handle);
        default: // no arrows
            return {};
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (control != CC_ScrollBar) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const qreal radius = OverlayScrollBar::Thickness / 2.0;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(HandleColor);
        painter->drawRoundedRect(QRectF(subControlRect(control, option, SC_ScrollBarSlider, widget)), radius, radius);
        painter->restore();
    }
};

QStyle* overlayScrollBarStyle()
{
    // Kept by the application, which outlives every bar.
    static QPointer<OverlayScrollBarStyle> style;
    if (!style) {
        style = new OverlayScrollBarStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

OverlayScrollBar* OverlayScrollBar::install(QAbstractScrollArea& area)
{
    return new OverlayScrollBar(area);
}

OverlayScrollBar::OverlayScrollBar(QAbstractScrollArea& area)
    : QScrollBar(Qt::Vertical, &area)
    , m_viewport(*area.viewport())
    , m_own(*area.verticalScrollBar())
{
    setObjectName(QStringLiteral("overlayScrollBar"));
    setStyle(overlayScrollBarStyle());
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(&m_own, &QScrollBar::rangeChanged, this, &OverlayScrollBar::follow);
    // Each bar takes the other's value as it is now, not the one a signal carries: a list
    // that moves its own value while it scrolls (to keep a card in place) does so inside
    // the emission of the first value, which would otherwise reach this bar afterwards
    // and be handed back.
    connect(&m_own, &QScrollBar::valueChanged, this, [this] { setValue(m_own.value()); });
    connect(this, &QScrollBar::valueChanged, &m_own, [this] { m_own.setValue(value()); });
    m_viewport.installEventFilter(this);
    follow();
    place();
}

void OverlayScrollBar::follow()
{
    setRange(m_own.minimum(), m_own.maximum());
    setPageStep(m_own.pageStep());
    setSingleStep(m_own.singleStep());
    setValue(m_own.value());
    setVisible(m_own.maximum() > m_own.minimum());
    raise();
}

void OverlayScrollBar::place()
{
    const QRect content = m_viewport.geometry();
    setGeometry(content.right() + 1 - Thickness - OverlayEdgeGap, content.top(), Thickness, content.height());
}

bool OverlayScrollBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_viewport && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        place();
    return QScrollBar::eventFilter(watched, event);
}
