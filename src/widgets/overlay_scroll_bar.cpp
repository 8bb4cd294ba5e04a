#include "widgets/overlay_scroll_bar.h"

#include <QAbstractScrollArea>
#include <QEvent>

namespace {

constexpr int OverlayEdgeGap = 1;

} // namespace

OverlayScrollBar* OverlayScrollBar::install(QAbstractScrollArea& area)
{
    return new OverlayScrollBar(area);
}

OverlayScrollBar::OverlayScrollBar(QAbstractScrollArea& area)
    : QScrollBar(Qt::Vertical, &area)
    , m_area(area)
{
    setObjectName(QStringLiteral("overlayScrollBar"));
    setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: %1px; margin: 0; }"
        "QScrollBar::handle:vertical { background: rgba(128, 128, 128, 150); border-radius: %2px; min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
                      .arg(Thickness)
                      .arg(Thickness / 2));
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScrollBar* own = area.verticalScrollBar();
    connect(own, &QScrollBar::rangeChanged, this, &OverlayScrollBar::follow);
    connect(own, &QScrollBar::valueChanged, this, &QScrollBar::setValue);
    connect(this, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
    area.viewport()->installEventFilter(this);
    follow();
    place();
}

void OverlayScrollBar::follow()
{
    const QScrollBar* own = m_area.verticalScrollBar();
    setRange(own->minimum(), own->maximum());
    setPageStep(own->pageStep());
    setSingleStep(own->singleStep());
    setValue(own->value());
    setVisible(own->maximum() > own->minimum());
    raise();
}

void OverlayScrollBar::place()
{
    const QRect content = m_area.viewport()->geometry();
    setGeometry(content.right() + 1 - Thickness - OverlayEdgeGap, content.top(), Thickness, content.height());
}

bool OverlayScrollBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_area.viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        place();
    return QScrollBar::eventFilter(watched, event);
}
