#include "mainwindow/inspector_slot.h"

#include "widgets/spring_animation.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr Spring SlideSpring{0.35, 0.82};

} // namespace

// A picture of the inspector as it was when it was dismissed, over what has taken the
// slot's room, and moved by the slide. It covers only the part of the slot's place that
// still shows the picture, and paints all of it, so each step of the slide repaints the
// board only in the strip the picture has just left. Clicks go through to what lies under it.
class SlidingPicture : public QWidget
{
public:
    explicit SlidingPicture(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        hide();
    }

    void setPicture(const QPixmap& picture, const QRect& place)
    {
        m_picture = picture;
        m_place = place;
        setShare(1);
    }

    // How much of the picture still shows, from 1 (all of it) to 0.
    void setShare(qreal share)
    {
        const int shown = qRound(share * m_place.width());
        setGeometry(m_place.x() + m_place.width() - shown, m_place.y(), shown, m_place.height());
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The inspector stood on the window's background, which shows through it.
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().window());
        painter.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
    QRect m_place;
};

InspectorSlot::InspectorSlot(QWidget* parent)
    : QWidget(parent)
    , m_content(new QWidget(this))
    , m_leaving(new SlidingPicture(parent))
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
    // Back before it has gone: the inspector itself slides in from where its picture is.
    m_leaving->hide();
    show();
    m_slide->animateTo(1, SlideSpring);
}

void InspectorSlot::dismiss()
{
    if (!m_presented)
        return;
    m_presented = false;
    QWidget* detail = parentWidget();
    if (detail && isVisible() && m_reveal > 0) {
        m_leaving->setPicture(m_content->grab(), geometry());
        m_leaving->raise();
        m_leaving->show();
        placeContent();
    }
    hide();
    // The room goes to the board now, not on the next turn, so no frame shows it empty.
    if (detail && detail->layout())
        detail->layout()->activate();
    m_slide->animateTo(0, SlideSpring);
}

bool InspectorSlot::isLeaving() const
{
    return m_leaving->isVisible();
}

void InspectorSlot::finishSlide()
{
    if (m_presented)
        return;
    m_leaving->hide();
    m_leaving->setPicture({}, {});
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
    if (m_leaving->isVisible())
        m_leaving->setShare(m_reveal);
}
