#include "extras/marching_goose_view.h"

#include "mainwindow/marching_geese_layer.h"
#include "widgets/goose_image.h"
#include "widgets/honk.h"
#include "widgets/soft_shadow.h"
#include "widgets/sound_player.h"

#include <QEvent>
#include <QFutureWatcher>
#include <QHash>
#include <QPainter>
#include <QPropertyAnimation>
#include <QtConcurrent>

#include <cmath>

namespace {

constexpr qreal MarchShadowBlur = 6;
constexpr qreal MarchShadowDrop = 3;
// Room around the goose for its shadow.
constexpr int MarchShadowMargin = 12;
constexpr QSize DrawingSize(int(MarchingGooseView::GooseWidth) + 2 * MarchShadowMargin,
                            int(MarchingGooseView::GooseHeight) + 2 * MarchShadowMargin);

// The goose and its shadow in one picture of DrawingSize points at the pixel ratio.
QImage drawGoose(const QString& name, qreal ratio)
{
    const QImage goose = gooseImage(name, (QSizeF(MarchingGooseView::GooseWidth, MarchingGooseView::GooseHeight) * ratio).toSize());
    if (goose.isNull())
        return {};
    QImage canvas(DrawingSize * ratio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    QImage placed = canvas;
    QPainter painter(&placed);
    // Fitted into the middle of its frame.
    const QSizeF size = QSizeF(goose.size()) / ratio;
    const QPointF topLeft(MarchShadowMargin + (MarchingGooseView::GooseWidth - size.width()) / 2,
                          MarchShadowMargin + (MarchingGooseView::GooseHeight - size.height()) / 2);
    painter.drawImage(QRectF(topLeft, size), goose);
    painter.end();
    const QImage shadow = softShadow(placed, QColor(0, 0, 0, 77), MarchShadowBlur * ratio);
    painter.begin(&canvas);
    painter.drawImage(QPointF(0, MarchShadowDrop), shadow);
    painter.drawImage(QPointF(0, 0), placed);
    painter.end();
    return canvas;
}

// Each drawing is made once for the whole run, on a worker: a march starts six geese at
// once, and drawing them with their soft shadows would hold the window up for a while.
QFuture<QImage> sharedGooseDrawing(const QString& name, qreal ratio)
{
    static QHash<QPair<QString, qreal>, QFuture<QImage>> drawings; // main thread only
    const QPair<QString, qreal> key(name, ratio);
    auto drawing = drawings.find(key);
    if (drawing == drawings.end())
        drawing = drawings.insert(key, QtConcurrent::run([name, ratio] { return drawGoose(name, ratio); }));
    return *drawing;
}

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
    resize(DrawingSize);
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
    place();
    m_steps.after(m_goose.delay, [this] { setOff(); });
}

void MarchingGooseView::setOff()
{
    m_hasSetOff = true;
    // Drawn as it sets off, out of sight below the edge: the geese of a march are drawn
    // one after another rather than all at its start.
    auto* drawn = new QFutureWatcher<QImage>(this);
    connect(drawn, &QFutureWatcherBase::finished, this, [this, drawn] {
        m_drawing = drawn->result();
        drawn->deleteLater();
        update();
    });
    drawn->setFuture(sharedGooseDrawing(m_goose.imageName, devicePixelRatioF()));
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

void MarchingGooseView::paintEvent(QPaintEvent*)
{
    if (m_drawing.isNull())
        return;
    QPainter painter(this);
    // The geese fade in and out with their layer.
    if (const auto* layer = qobject_cast<const MarchingGeeseLayer*>(parentWidget()))
        painter.setOpacity(layer->opacity());
    painter.drawImage(0, 0, m_drawing);
}
