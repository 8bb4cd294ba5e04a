/*
 * Shows the board or the poster grid in a page stack beside the inspector slot, with notices
 * stacked above, all driven by the shared ContentViewState. Its signals pick the page, build,
 * reuse or dismiss the inspector and pull the focus in. The application's focus changes are
 * written back into the board-focus flag. Plain keys go to handleBoardKey.
 */
#include "mainwindow/detail_view.h"

#include "mainwindow/board_keys.h"
#include "mainwindow/content_view_state.h"
#include "mainwindow/inspector_slot.h"
#include "model/game.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

DetailView::DetailView(ContentViewState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_mainArea(new QStackedWidget(this))
    , m_boardView(new QWidget(m_mainArea))
    , m_collectionView(new QWidget(m_mainArea))
    , m_inspectorSlot(new InspectorSlot(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    m_mainArea->addWidget(m_boardView);
    m_mainArea->addWidget(m_collectionView);
    m_notices = new QVBoxLayout(this);
    m_notices->setContentsMargins(0, 0, 0, 0);
    m_notices->setSpacing(0);
    auto* views = new QHBoxLayout;
    views->setSpacing(0);
    views->addWidget(m_mainArea, 1);
    views->addWidget(m_inspectorSlot);
    m_notices->addLayout(views, 1);
    showViewMode();

    connect(&m_state, &ContentViewState::selectedViewModeChanged, this, &DetailView::showViewMode);
    connect(&m_state, &ContentViewState::selectedGameChanged, this, &DetailView::updateInspector);
    connect(&m_state, &ContentViewState::isInspectorVisibleChanged, this, &DetailView::updateInspector);
    connect(&m_state, &ContentViewState::isBoardFocusedChanged, this, &DetailView::applyBoardFocus);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
}

void DetailView::addNotice(QWidget* notice)
{
    // The views row is the layout's last item, so inserting at count minus one puts each notice
    // below the earlier ones and above the views: with one notice already in place, count is 2 and
    // the new one goes to index 1.
    m_notices->insertWidget(m_notices->count() - 1, notice);
}

void DetailView::setBoardView(QWidget* view)
{
    replaceView(m_boardView, view);
}

void DetailView::setCollectionView(QWidget* view)
{
    replaceView(m_collectionView, view);
}

void DetailView::replaceView(QWidget*& current, QWidget* view)
{
    const int index = m_mainArea->indexOf(current);
    // Inserting at the old index before removing keeps the page order. Removing a current page
    // changes the stack's current widget, so showViewMode picks the page by pointer again.
    m_mainArea->insertWidget(index, view);
    m_mainArea->removeWidget(current);
    delete current;
    current = view;
    showViewMode();
}

void DetailView::setInspectorFactory(InspectorFactory factory)
{
    m_inspectorFactory = std::move(factory);
    // Forgetting the game makes updateInspector build a fresh inspector with the new factory, even
    // when the same game stays selected.
    m_inspectedGame = nullptr;
    updateInspector();
}

QWidget* DetailView::mainAreaView() const
{
    return m_mainArea->currentWidget();
}

void DetailView::showViewMode()
{
    // Any text but "collection", also one written by another version, shows the board.
    const bool collection = m_state.selectedViewMode() == QLatin1String("collection");
    m_mainArea->setCurrentWidget(collection ? m_collectionView : m_boardView);
}

void DetailView::updateInspector()
{
    Game* game = m_state.selectedGame();
    if (!m_state.isInspectorVisible() || !game || !m_inspectorFactory) {
        m_inspectedGame = nullptr;
        m_inspectorSlot->dismiss();
        return;
    }
    // A new inspector is built only for another game or an empty slot; the same game keeps its
    // inspector, which is presented again.
    if (game != m_inspectedGame || !m_inspectorSlot->inspector()) {
        m_inspectedGame = game;
        m_inspectorSlot->present(m_inspectorFactory(game, m_state));
    } else {
        m_inspectorSlot->present(m_inspectorSlot->inspector());
    }
}

bool DetailView::hasBoardFocus() const
{
    const QWidget* focus = window()->focusWidget();
    return focus == this || m_mainArea->isAncestorOf(focus);
}

void DetailView::applyBoardFocus()
{
    if (m_state.isBoardFocused() && !hasBoardFocus())
        setFocus(Qt::OtherFocusReason);
}

void DetailView::followFocus(QWidget* now)
{
    // Focus that leaves the window (another application, a sheet) is not the board's
    // to lose: the window keeps its focus widget for when it comes back.
    if (!now || now->window() != window())
        return;
    // A move to another widget in this window, such as the inspector, clears the flag.
    // applyBoardFocus never takes the focus back when the flag is cleared.
    m_state.setBoardFocused(now == this || m_mainArea->isAncestorOf(now));
}

void DetailView::keyPressEvent(QKeyEvent* event)
{
    // Plain keys only: a shortcut with a modifier belongs to someone else.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // An unhandled key goes to QWidget, which ignores it so that the parent can take it.
    if (plain && handleBoardKey(m_state, event->key(), &m_titleKeys))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}
