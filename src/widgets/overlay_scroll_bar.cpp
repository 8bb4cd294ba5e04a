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
    , m_viewport(*area.viewport())
    , m_own(*area.verticalScrollBar())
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
    connect(&m_own, &QScrollBar::rangeChanged, this, &OverlayScrollBar::follow);
    connect(&m_own, &QScrollBar::valueChanged, this, &QScrollBar::setValue);
    connect(this, &QScrollBar::valueChanged, &m_own, &QScrollBar::setValue);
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
