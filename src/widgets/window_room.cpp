#include "widgets/window_room.h"

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace {

const QString FittedContentName = QStringLiteral("fittedContent");
const char* const StatedSizeProperty = "brindlemoorStatedSize";

// The frame the window manager gave a window on screen; none before it is shown.
QMargins shownFrame(const QWidget* window)
{
    if (!window || !window->isVisible() || (window->windowFlags() & Qt::FramelessWindowHint))
        return {};
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// The size a window needs within `room` to show content of `content`'s size, with a
// scroll bar `bar` wide along each side that doesn't fit.
QSize scrolledSize(const QSize& content, const QSize& room, int bar)
{
    bool vertical = content.height() > room.height();
    bool horizontal = content.width() + (vertical ? bar : 0) > room.width();
    // A horizontal bar takes height, which may call for a vertical one after all.
    vertical = content.height() + (horizontal ? bar : 0) > room.height();
    horizontal = content.width() + (vertical ? bar : 0) > room.width();
    return QSize(content.width() + (vertical ? bar : 0), content.height() + (horizontal ? bar : 0)).boundedTo(room);
}

// Moves everything the window holds, its layout and the children it places by hand,
// into a content widget of `size` inside a scroll area that becomes the window's only
// child. The children stay in the same window, so their tab order stays as it was, and
// they keep their stacking order.
QScrollArea* wrapInScrollArea(QWidget& window, const QSize& size)
{
    const QList<QWidget*> children = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    auto* scroll = new QScrollArea(&window);
    scroll->setObjectName(FittedContentName);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    content->setFixedSize(size);
    scroll->setWidget(content);
    // The window's own background shows through, as it did behind the content before.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    // The layout first, with the widgets it places: a widget that leaves the window on
    // its own leaves the window's layout too, which would then no longer place it when
    // it is shown later or its text grows.
    if (QLayout* layout = window.layout())
        content->setLayout(layout);
    for (QWidget* child : children) {
        if (child->isWindow() || child->parentWidget() == content)
            continue;
        const QRect geometry = child->geometry();
        const bool hidden = child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide);
        child->setParent(content); // which hides it
        child->setGeometry(geometry);
        child->setVisible(!hidden);
    }
    for (QWidget* child : children) {
        if (!child->isWindow())
            child->raise();
    }
    auto* frame = new QVBoxLayout(&window);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scroll);
    return scroll;
}

} // namespace

QMargins windowFrameMargins(const QWidget& window)
{
    if (window.windowFlags() & Qt::FramelessWindowHint)
        return {};
    if (const QMargins own = shownFrame(&window); !own.isNull())
        return own;
    if (const QWidget* parent = window.parentWidget()) {
        if (const QMargins inherited = shownFrame(parent->window()); !inherited.isNull())
            return inherited;
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* other : windows) {
        if (other != &window && !(other->windowType() == Qt::Popup || other->windowType() == Qt::ToolTip)) {
            if (const QMargins margins = shownFrame(other); !margins.isNull())
                return margins;
        }
    }
    const QStyle* style = window.style();
    const int border = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &window);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return {border, title + border, border, border};
}

QRect clientRoom(const QWidget& window, QScreen* screen)
{
    if (!screen)
        screen = window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return screen->availableGeometry().marginsRemoved(windowFrameMargins(window));
}

void fitWindowInto(QWidget& window, const QSize& room)
{
    if (room.isEmpty() || (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    if (window.minimumSize() != window.maximumSize()) {
        if (window.width() > room.width() || window.height() > room.height())
            window.resize(window.size().boundedTo(room));
        return;
    }
    // The size the window was made for; a window shrunk before keeps it aside.
    const QVariant kept = window.property(StatedSizeProperty);
    const QSize stated = kept.isValid() ? kept.toSize() : window.size();
    auto* scroll = window.findChild<QScrollArea*>(FittedContentName, Qt::FindDirectChildrenOnly);
    if (stated.width() <= room.width() && stated.height() <= room.height()) {
        window.setFixedSize(stated);
        return;
    }
    window.setProperty(StatedSizeProperty, stated);
    // A layout that can take less room gives it up where the window made room for it to
    // (a list scrolling in its own area); otherwise all of the content scrolls.
    const QSize shrunk = stated.boundedTo(room);
    if (!scroll) {
        const QLayout* layout = window.layout();
        if (layout && layout->totalMinimumSize().boundedTo(shrunk) == layout->totalMinimumSize()) {
            window.setFixedSize(shrunk);
            return;
        }
        scroll = wrapInScrollArea(window, stated);
        if (window.isVisible())
            scroll->show();
    }
    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    window.setFixedSize(scrolledSize(stated, room, bar));
}

WindowShowWatcher::WindowShowWatcher(std::function<void(QWidget& window)> shown, QObject* parent)
    : QObject(parent)
    , m_shown(std::move(shown))
{
    qApp->installEventFilter(this);
}

WindowShowWatcher::~WindowShowWatcher()
{
    qApp->removeEventFilter(this);
}

bool WindowShowWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // An application's event filter sees the event before the window does.
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    const Qt::WindowType type = window->windowType();
    if (window->isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool))
        m_shown(*window);
    return false;
}
