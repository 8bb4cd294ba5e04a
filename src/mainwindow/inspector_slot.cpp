#include "mainwindow/inspector_slot.h"

#include "widgets/spring_animation.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>

namespace {

constexpr Spring SlideSpring{0.35, 0.82};

} // namespace

InspectorSlot::InspectorSlot(QWidget* parent)
    : QWidget(parent)
    , m_content(new QWidget(this))
    , m_slide(new SpringAnimation(this, "reveal", this))
{
    auto* layout = new QHBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* divider = new QFrame(m_content);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    divider->setFixedWidth(1);
    layout->addWidget(divider);
    m_content->installEventFilter(this);
    connect(m_slide, &QAbstractAnimation::finished, this, &InspectorSlot::finishSlide);
    hide();
}

void InspectorSlot::present(QWidget* inspector)
{
    if (inspector != m_inspector) {
        discardInspector();
        m_inspector = inspector;
        if (inspector)
            m_content->layout()->addWidget(inspector);
    }
    if (m_presented)
        return;
    m_presented = true;
    show();
    m_slide->animateTo(1, SlideSpring);
}

void InspectorSlot::dismiss()
{
    if (!m_presented)
        return;
    m_presented = false;
    m_slide->animateTo(0, SlideSpring);
}

void InspectorSlot::finishSlide()
{
    if (m_presented)
        return;
    hide();
    discardInspector();
}

// Later, not at once: the inspector may be what asked for the change.
void InspectorSlot::discardInspector()
{
    if (!m_inspector)
        return;
    m_inspector->hide();
    m_inspector->deleteLater();
    m_inspector = nullptr;
}

void InspectorSlot::setReveal(qreal reveal)
{
    m_reveal = reveal;
    placeContent();
}

QSize InspectorSlot::sizeHint() const
{
    return m_content->sizeHint();
}

QSize InspectorSlot::minimumSizeHint() const
{
    return m_content->minimumSizeHint();
}

void InspectorSlot::resizeEvent(QResizeEvent*)
{
    placeContent();
}

bool InspectorSlot::eventFilter(QObject* watched, QEvent* event)
{
    // The inspector changed its width: the detail makes room.
    if (watched == m_content && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::eventFilter(watched, event);
}

void InspectorSlot::placeContent()
{
    const int offset = qRound((1 - m_reveal) * width());
    m_content->setGeometry(offset, 0, width(), height());
}
