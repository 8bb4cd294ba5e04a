/*
 * Hosts the window's content: a split view of sidebar and detail, with layers stacked over it for
 * the game show, the intro and exit curtains and the notices. During the Konami march, a blur veil
 * and the geese layer are moved onto the top-level window. State signals drive every layer: each
 * update method creates or drops its widget through a factory, places it below the notice bar, and
 * restacks so the curtains and notices stay in front. Startup work runs on the first
 * non-spontaneous show, and the rest runs after the first frame, which FirstFrameWatch waits for
 * when the window is not yet exposed.
 */
#include "mainwindow/content_view.h"

#include "mainwindow/blur_veil.h"
#include "mainwindow/content_view_state.h"
#include "mainwindow/marching_geese_layer.h"
#include "mainwindow/notice_host.h"
#include "mainwindow/sidebar_view.h"
#include "mainwindow/startup_tasks.h"

#include <QShowEvent>
#include <QSplitter>
#include <QTimer>
#include <QWindow>

namespace {

// Calls its task on the turn after the window's next expose. An exposed window paints at
// once, so the task runs once the frame is on screen. Only once: a window is often
// exposed twice as it appears (mapped, then laid out at its size).
class FirstFrameWatch : public QObject
{
public:
    FirstFrameWatch(QWindow& window, std::function<void()> task, QObject* parent)
        : QObject(parent), m_window(&window), m_task(std::move(task))
    {
        // The filter watches the window rather than the widget, because an expose is a window
        // event.
        m_window->installEventFilter(this);
    }
    ~FirstFrameWatch() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // An expose event that leaves the window unexposed, as when it is hidden, is ignored.
        if (event->type() == QEvent::Expose && m_window->isExposed()) {
            m_window->removeEventFilter(this);
            // The task is queued with parent as its context, so it is dropped if the content view
            // is destroyed first. The watcher then deletes itself.
            QTimer::singleShot(0, parent(), m_task);
            deleteLater();
        }
        // The event is never swallowed, so the window still paints.
        return false;
    }

private:
    QPointer<QWindow> m_window;
    std::function<void()> m_task;
};

} // namespace

ContentView::ContentView(ContentViewState& state, const QString& documentsFolder, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_startup(new StartupTasks(state, documentsFolder, this))
    , m_gameShow(state)
    , m_splitView(new QSplitter(Qt::Horizontal, this))
    , m_sidebar(new SidebarView(state, m_splitView))
    , m_detail(new DetailView(state, m_splitView))
    , m_blurVeil(new BlurVeil(KonamiBlurRadius, KonamiBlurMs, this))
    , m_geeseLayer(new MarchingGeeseLayer(this))
    , m_noticeBar(new NoticeHost(this))
    , m_noticeHost(new NoticeHost(this))
{
    // Neither pane can collapse. When the splitter grows, the detail pane takes all the extra
    // width and the sidebar keeps its size.
    m_splitView->setChildrenCollapsible(false);
    m_splitView->setStretchFactor(0, 0);
    m_splitView->setStretchFactor(1, 1);

    connect(m_geeseLayer, &MarchingGeeseLayer::tapped, this, &ContentView::endKonamiShow);
    connect(m_noticeBar, &NoticeHost::heightChanged, this, &ContentView::placeLayers);

    connect(&m_state, &ContentViewState::isGameShowActiveChanged, this, &ContentView::updateGameShow);
    connect(&m_state, &ContentViewState::isIntroCurtainDroppingChanged, this,
            [this](bool present) { updateCurtain(m_introCurtain, present, m_gameShow.introCurtain()); });
    connect(&m_state, &ContentViewState::isExitCurtainActiveChanged, this,
            [this](bool present) { updateCurtain(m_exitCurtain, present, m_gameShow.exitCurtain()); });
    connect(&m_state, &ContentViewState::isKonamiActiveChanged, this, &ContentView::updateGeese);
    connect(&m_state, &ContentViewState::isFunEnabledChanged, this, &ContentView::prepareMarch);
    connect(&m_state, &ContentViewState::marchingFlockChanged, this, &ContentView::updateFlock);
    connect(&m_state, &ContentViewState::isShowRunningChanged, this, &ContentView::updateCommands);
    restack();
}

ContentView::~ContentView()
{
    // coverWindow may reparent the veil and geese layer onto the top-level window, so they are
    // deleted here rather than left to that window.
    delete m_geeseLayer.data();
    delete m_blurVeil.data();
}

MarchingGeeseLayer* ContentView::geeseLayer() const
{
    return m_geeseLayer;
}

BlurVeil* ContentView::blurVeil() const
{
    return m_blurVeil;
}

void ContentView::setBoardView(QWidget* view)
{
    m_detail->setBoardView(view);
}

void ContentView::setCollectionView(QWidget* view)
{
    m_detail->setCollectionView(view);
}

void ContentView::setInspectorFactory(InspectorFactory factory)
{
    m_detail->setInspectorFactory(std::move(factory));
}

void ContentView::setCustomMediaResolver(CustomMediaResolver resolve)
{
    m_startup->setCustomMediaResolver(std::move(resolve));
}

void ContentView::setKeyMonitorInstaller(KeyMonitorInstaller install)
{
    m_startup->setKeyMonitorInstaller(std::move(install));
}

void ContentView::endKonamiShow()
{
    m_state.endKonamiShow();
}

void ContentView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show is the window coming back from being minimised.
    if (event->spontaneous())
        return;
    m_startup->onAppear(width());
    m_detail->applyBoardFocus();
    // A new show drops any watch still waiting from an earlier one.
    delete m_firstFrameWatch;
    const auto afterFirstFrame = [this] {
        m_startup->afterFirstFrame();
        prepareMarch();
    };
    // The code waits for an expose only when the native window exists and is not exposed yet.
    // Otherwise, the next turn already follows a painted frame.
    if (QWindow* handle = window()->windowHandle(); handle && !handle->isExposed())
        m_firstFrameWatch = new FirstFrameWatch(*handle, afterFirstFrame, this);
    else
        QTimer::singleShot(0, this, afterFirstFrame);
}

void ContentView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        m_startup->onDisappear();
}

void ContentView::resizeEvent(QResizeEvent*)
{
    placeLayers();
    // When this view is itself the top-level window, no event filter is installed to see its
    // resize, so the cover is renewed here.
    if (m_marchHost == this && m_state.isKonamiActive())
        coverWindow();
    prepareMarch();
}

bool ContentView::eventFilter(QObject* watched, QEvent* event)
{
    // A resize of the top-level window renews the blurred cover at the new size.
    if (watched == m_marchHost && event->type() == QEvent::Resize && m_state.isKonamiActive())
        coverWindow();
    return QWidget::eventFilter(watched, event);
}

void ContentView::updateGameShow()
{
    const bool active = m_state.isGameShowActive();
    m_splitView->setVisible(!active);
    // The show view is made once per show and only when a factory is set. Without a factory, the
    // split view simply hides.
    if (active && !m_gameShowView && m_gameShowFactory) {
        // The show's end passes its winner back through m_gameShow.
        m_gameShowView = m_gameShowFactory(m_state, [this](Game* winner) { m_gameShow.exitShow(winner); });
        placeLayer(m_gameShowView);
    } else if (!active && m_gameShowView) {
        m_gameShowView->hide();
        // The view is hidden at once but deleted later, since this may run inside one of the
        // view's own calls.
        m_gameShowView->deleteLater();
        m_gameShowView = nullptr;
    }
    restack();
}

void ContentView::updateCurtain(QPointer<QWidget>& curtain, bool present, const CurtainSpec& spec)
{
    if (present && !curtain && m_curtainFactory) {
        curtain = m_curtainFactory(spec);
        placeLayer(curtain);
    } else if (!present && curtain) {
        // Later, not at once: the curtain itself reports that it is done.
        curtain->hide();
        curtain->deleteLater();
        curtain = nullptr;
    }
    restack();
}

QRect ContentView::layerArea() const
{
    // Layers start below the notice bar, and a change in the bar's height runs placeLayers again.
    return rect().adjusted(0, m_noticeBar->height(), 0, 0);
}

void ContentView::placeLayers()
{
    // The split view and every live overlay take the same area.
    for (QWidget* layer : {static_cast<QWidget*>(m_splitView), m_gameShowView.data(), m_exitCurtain.data(),
                           m_introCurtain.data()}) {
        if (layer)
            layer->setGeometry(layerArea());
    }
    m_noticeHost->setTop(layerArea().top());
}

void ContentView::placeLayer(QWidget* layer)
{
    if (!layer)
        return;
    // Reparenting gives the content view the factory-made layer and the current area.
    layer->setParent(this);
    layer->setGeometry(layerArea());
    layer->show();
}

void ContentView::updateGeese()
{
    const bool marching = m_state.isKonamiActive();
    if (marching)
        coverWindow();
    else
        m_blurVeil->uncover();
    m_geeseLayer->setMarching(marching);
}

// The march covers the whole window the content is in, blurred (a new picture at each
// size) under the geese's layer.
void ContentView::coverWindow()
{
    QWidget* host = window();
    // Moving to a new host removes the filter from the old one, unless the old host was this view.
    if (m_marchHost != host) {
        if (m_marchHost && m_marchHost != this)
            m_marchHost->removeEventFilter(this);
        m_marchHost = host;
        if (host != this)
            host->installEventFilter(this);
    }
    m_blurVeil->cover(host);
    if (m_geeseLayer->parentWidget() != host)
        m_geeseLayer->setParent(host);
    m_geeseLayer->setGeometry(host->rect());
    // The geese layer is raised above the host's other children.
    m_geeseLayer->raise();
}

void ContentView::prepareMarch()
{
    // This is skipped when fun is off or the view is hidden. Resizes and the first frame call it
    // again.
    if (m_state.isFunEnabled() && isVisible())
        m_blurVeil->prepare(*window());
}

void ContentView::updateFlock()
{
    // A new flock starts over; an empty one takes its geese away at once, silencing them.
    m_geeseLayer->clearGeese();
    // Without a factory, the layer stays empty.
    if (!m_gooseViewFactory)
        return;
    for (const MarchingGoose& goose : m_state.marchingFlock()) {
        // A null view from the factory is skipped, and each goose is given the layer's current
        // width.
        if (QWidget* view = m_gooseViewFactory(goose, m_geeseLayer->width()))
            m_geeseLayer->addGooseView(view);
    }
}

void ContentView::updateCommands(bool showRunning)
{
    // While a show runs, the whole split view takes no input.
    m_splitView->setEnabled(!showRunning);
    // Disabled, the board let go of the keyboard; it takes it back as it was.
    if (!showRunning)
        m_detail->applyBoardFocus();
}

void ContentView::restack()
{
    // The opening curtain is in front of the show; the notices are in front of everything
    // in the content.
    for (QWidget* layer : {m_gameShowView.data(), m_exitCurtain.data(), m_introCurtain.data(),
                           static_cast<QWidget*>(m_noticeHost)}) {
        // Layers are raised in list order, so the last one raised ends on top: notices over the
        // intro curtain, over the exit curtain, over the game show.
        if (layer)
            layer->raise();
    }
}
