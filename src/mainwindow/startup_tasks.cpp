#include "mainwindow/startup_tasks.h"

#include "mainwindow/column_setup.h"
#include "mainwindow/content_view_state.h"
#include "mainwindow/documents_sweep.h"
#include "mainwindow/local_cover_adoption.h"
#include "store/model_context.h"

#include <QSettings>
#include <QTimer>

#include <cmath>

StartupTasks::StartupTasks(ContentViewState& state, QString documentsFolder, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_documentsFolder(std::move(documentsFolder))
{
    connect(&m_state, &ContentViewState::isImportingChanged, this, [this](bool importing) {
        if (importing)
            m_sweepStop.request_stop();
    });
}

StartupTasks::~StartupTasks() = default;

void StartupTasks::prepareAppearance()
{
    if (m_appearancePrepared)
        return;
    m_appearancePrepared = true;
    // The context owns the window's undo stack, so every change is recorded with it
    // from the start: there is no undo manager to hand over. What the start sets up by
    // itself is no step of the user's, though: saved, but never undone.
    ModelContext& context = *m_state.modelContext();
    context.changeWithoutUndo([&context] {
        ensureDefaultColumns(context);
        inferColumnCategories(context.columns());
    });
    m_state.recomputeFilterCachesForFirstFrame();
}

void StartupTasks::onAppear(double windowWidth)
{
    prepareAppearance();
    // The next appearance readies them again.
    m_appearancePrepared = false;
    m_state.setBoardFocused(true);
    installKeyMonitor(windowWidth);
    if (shouldShowHistoryOnStartup(m_state.isFunEnabled(), m_state.showHistoryOnStartup(),
                                   m_state.lastHistoryShownDate(), m_clock()))
        QTimer::singleShot(m_historyDelayMs, this, &StartupTasks::showHistorySheetOnce);
}

void StartupTasks::afterFirstFrame()
{
    // Each step reads every game here before a worker takes over. In a large library
    // that reading still takes a while, so each has a turn of its own and the window
    // answers in between; what waits in `whenFirstFrameShown` comes after them.
    const bool firstFrame = !m_firstFrameShown;
    m_firstFrameShown = true;
    m_state.completeFilterCaches();
    QMetaObject::invokeMethod(
        this,
        [this, firstFrame] {
            scheduleSweep();
            QMetaObject::invokeMethod(
                this,
                [this, firstFrame] {
                    ModelContext& context = *m_state.modelContext();
                    m_lastCoverAdoption = adoptLocalCoversInBackground(context, m_resolve, this);
                    context.changeWithoutUndo([&context] { lockAllCoversOnce(context.games()); });
                    if (firstFrame)
                        scheduleNextAfterFirstFrame();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void StartupTasks::whenFirstFrameShown(std::function<void()> task)
{
    m_afterFirstFrame.append(std::move(task));
    if (m_firstFrameShown)
        scheduleNextAfterFirstFrame();
}

void StartupTasks::scheduleNextAfterFirstFrame()
{
    if (m_nextAfterFirstFrameScheduled || m_afterFirstFrame.isEmpty())
        return;
    m_nextAfterFirstFrameScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_nextAfterFirstFrameScheduled = false;
            if (m_afterFirstFrame.isEmpty())
                return;
            const std::function<void()> task = m_afterFirstFrame.takeFirst();
            // Asked for while this turn runs, the next one has a turn of its own.
            scheduleNextAfterFirstFrame();
            task();
        },
        Qt::QueuedConnection);
}

void StartupTasks::onDisappear()
{
    m_keyMonitor.reset();
}

void StartupTasks::scheduleSweep()
{
    // An import writes its media files before the games that refer to them exist.
    if (m_state.isImporting()) {
        m_lastSweep = QtFuture::makeReadyFuture();
        return;
    }
    if (m_sweepStop.stop_requested())
        m_sweepStop = std::stop_source();
    m_lastSweep = scheduleOrphanedMediaCleanup(m_state.allGames(), m_documentsFolder, m_sweepStop.get_token());
}

void StartupTasks::installKeyMonitor(double windowWidth)
{
    // The earlier monitor goes first, so two never answer the same key.
    m_keyMonitor.reset();
    if (m_installKeyMonitor)
        m_keyMonitor = m_installKeyMonitor(windowWidth);
}

void StartupTasks::showHistorySheetOnce()
{
    m_state.setShowingHistorySheet(true);
    m_state.setLastHistoryShownDate(double(m_clock().toMSecsSinceEpoch()) / 1000.0);
}

void lockAllCoversOnce(const QList<Game*>& games)
{
    QSettings settings;
    if (settings.value(QLatin1String(StartupTasks::HasLockedAllCoversOnceKey), false).toBool())
        return;
    for (Game* game : games) {
        game->setIsCustomMainCoverLockedRaw(true);
        game->setIsCustomVerticalCoverLockedRaw(true);
    }
    settings.setValue(QLatin1String(StartupTasks::HasLockedAllCoversOnceKey), true);
}

bool shouldShowHistoryOnStartup(bool isFunEnabled, bool showHistoryOnStartup, double lastShownSeconds,
                                const QDateTime& now)
{
    if (!isFunEnabled || !showHistoryOnStartup)
        return false;
    if (!std::isfinite(lastShownSeconds))
        return true; // a damaged setting counts as never shown
    const QDateTime lastShown = QDateTime::fromMSecsSinceEpoch(qint64(std::llround(lastShownSeconds * 1000)));
    return lastShown.toLocalTime().date() != now.toLocalTime().date();
}
