#include "extras/marching_goose_view.h"

#include "widgets/goose_image.h"
#include "widgets/honk.h"
#include "widgets/soft_shadow.h"
#include "widgets/sound_player.h"

#include <QEvent>
#include <QPainter>
#include <QPropertyAnimation>

#include <cmath>

namespace {

constexpr qreal MarchShadowBlur = 6;
constexpr qreal MarchShadowDrop = 3;
// Room around the goose for its shadow.
constexpr int MarchShadowMargin = 12;

} // namespace

MarchingGooseView::MarchingGooseView(const MarchingGoose& goose, double windowWidth, Clock& clock, QWidget* parent)
    : QWidget(parent)
    , m_goose(goose)
    , m_windowWidth(windowWidth)
    , m_rise(new SpringAnimation(this, "yOffset", this))
    , m_walk(new QPropertyAnimation(this, "xOffset", this))
    , m_steps(clock)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    resize(int(GooseWidth) + 2 * MarchShadowMargin, int(GooseHeight) + 2 * MarchShadowMargin);
    m_walk->setDuration(WalkMs);
    m_walk->setEasingCurve(QEasingCurve::Linear);
    if (const QString file = honkSoundFile(); !file.isEmpty())
        m_honk = new SoundPlayer(file, goose.playbackRate, this);
    if (parent)
        parent->installEventFilter(this);
}

MarchingGooseView::~MarchingGooseView()
{
    if (m_honk)
        m_honk->stop();
}

void MarchingGooseView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_isOnScreen)
        return;
    m_isOnScreen = true;
    m_drawing = drawing();
    place();
    m_steps.after(m_goose.delay, [this] { setOff(); });
}

void MarchingGooseView::setOff()
{
    m_hasSetOff = true;
    if (m_honk)
        m_honk->play();
    m_rise->animateTo(WalkingDrop, Rise);
    m_walk->setStartValue(m_xOffset);
    m_walk->setEndValue(m_windowWidth + GooseWidth);
    m_walk->start();
}

void MarchingGooseView::setXOffset(qreal offset)
{
    m_xOffset = offset;
    place();
}

void MarchingGooseView::setYOffset(qreal offset)
{
    m_yOffset = offset;
    place();
}

void MarchingGooseView::place()
{
    const int parentHeight = parentWidget() ? parentWidget()->height() : 0;
    const QPointF frame(m_xOffset, parentHeight - GooseHeight + m_yOffset);
    move(QPoint(int(std::lround(frame.x())), int(std::lround(frame.y()))) - QPoint(MarchShadowMargin, MarchShadowMargin));
}

bool MarchingGooseView::event(QEvent* event)
{
    // Its place depends on the parent's height.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    else if (event->type() == QEvent::ParentChange && parentWidget()) {
        parentWidget()->installEventFilter(this);
        place();
    }
    return QWidget::event(event);
}

bool MarchingGooseView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return false;
}

QPixmap MarchingGooseView::drawing() const
{
    // The goose and its shadow, drawn once into one picture.
    const qreal ratio = devicePixelRatioF();
    const QImage goose = gooseImage(m_goose.imageName, (QSizeF(GooseWidth, GooseHeight) * ratio).toSize());
    if (goose.isNull())
        return {};
    QImage canvas(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    QImage placed = canvas;
    QPainter painter(&placed);
    // Fitted into the middle of its frame.
    const QSizeF size = QSizeF(goose.size()) / ratio;
    const QPointF topLeft(MarchShadowMargin + (GooseWidth - size.width()) / 2,
                          MarchShadowMargin + (GooseHeight - size.height()) / 2);
    painter.drawImage(QRectF(topLeft, size), goose);
    painter.end();
    const QImage shadow = softShadow(placed, QColor(0, 0, 0, 77), MarchShadowBlur * ratio);
    painter.begin(&canvas);
    painter.drawImage(QPointF(0, MarchShadowDrop), shadow);
    painter.drawImage(QPointF(0, 0), placed);
    painter.end();
    return QPixmap::fromImage(canvas);
}

void MarchingGooseView::paintEvent(QPaintEvent*)
{
    if (m_drawing.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_drawing);
}
