/*
 * Moves the goose up and down by reading and writing its offset in the shared view state, not in a
 * member. show picks a random goose, honks and springs the offset up. It then arms one timer whose
 * drop eases the offset back down over a fixed time.
 */
#include "extras/goose_pop_in.h"

#include "mainwindow/content_view_state.h"
#include "widgets/goose_image.h"

#include <QPropertyAnimation>
#include <QRandomGenerator>

GoosePopIn::GoosePopIn(ContentViewState& state, std::function<void()> honk, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_honk(std::move(honk))
    , m_rise(new SpringAnimation(this, "offset", this))
    , m_drop(new QPropertyAnimation(this, "offset", this))
    , m_hide(clock)
{
    m_drop->setDuration(DropMs);
    m_drop->setEasingCurve(QEasingCurve::InQuad);
}

void GoosePopIn::show()
{
    if (!m_state.isFunEnabled())
        return;
    // bounded excludes its upper end, so the goose numbers run from 1 to GooseImageCount.
    m_state.setCurrentGooseImage(gooseImageName(QRandomGenerator::global()->bounded(1, GooseImageCount + 1)));
    if (m_honk)
        m_honk();
    m_drop->stop();
    m_target = ShownOffset;
    m_rise->animateTo(ShownOffset, Rise);
    // One return for all pop-ins, so the goose stays up its full time after the latest.
    m_hide.cancel();
    m_hide.after(StaySeconds, [this] { drop(); });
}

void GoosePopIn::drop()
{
    m_rise->stop();
    m_target = HiddenOffset;
    // The drop starts from wherever the spring left the offset, so a drop in the middle of a rise
    // does not jump.
    m_drop->setStartValue(offset());
    m_drop->setEndValue(HiddenOffset);
    m_drop->start();
}

qreal GoosePopIn::offset() const
{
    return m_state.gooseOffset();
}

void GoosePopIn::setOffset(qreal offset)
{
    m_state.setGooseOffset(offset);
}
