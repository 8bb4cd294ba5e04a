/*
 * Stacks notices vertically at the top of its parent, at the offset set by setTop, and sizes its
 * own geometry to the parent's width and the layout's height. It refits when the parent resizes,
 * when the layout requests a new layout, and after a notice is added, and it emits heightChanged
 * whenever its height changes.
 */
#include "mainwindow/notice_host.h"

#include <QEvent>
#include <QVBoxLayout>

NoticeHost::NoticeHost(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The host follows the parent's width itself rather than through the layout.
    m_layout->setSizeConstraint(QLayout::SetNoConstraint);
    parent->installEventFilter(this);
    fitToParent();
}

void NoticeHost::addNotice(QWidget* notice)
{
    m_layout->addWidget(notice);
    fitToParent();
}

void NoticeHost::setTop(int top)
{
    m_top = top;
    fitToParent();
}

bool NoticeHost::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // A notice was shown, hidden or changed its height.
    if (event->type() == QEvent::LayoutRequest)
        fitToParent();
    return handled;
}

bool NoticeHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        fitToParent();
    return QWidget::eventFilter(watched, event);
}

void NoticeHost::fitToParent()
{
    const int width = parentWidget()->width();
    // Height-for-width layouts, such as those with wrapped text, need the width to report the
    // right height.
    const int height = m_layout->hasHeightForWidth() ? m_layout->totalHeightForWidth(width)
                                                     : m_layout->totalSizeHint().height();
    const int before = this->height();
    setGeometry(0, m_top, width, height);
    if (height != before)
        Q_EMIT heightChanged();
}
