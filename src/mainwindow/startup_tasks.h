#pragma once

#include "mainwindow/custom_media_resolver.h"
#include "mainwindow/key_monitor.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <stop_token>

class ContentViewState;
class Game;

// What the main window does each time it is shown, and undoes when it is hidden: a
// starter board, column categories from their names, fresh filter caches, board focus,
// the key monitor and, once a day in Fun Mode, the history sheet; then, once its first
// frame is on screen, the rest of the caches, the documents sweep, the adoption of
// local covers and the one-time cover lock, none of which that frame shows. What they
// change in the library is saved but is no step the user can undo. What reads every
// game or the file system for each runs on worker threads, so the window answers
// meanwhile. Main thread only.
class StartupTasks : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* HasLockedAllCoversOnceKey = "hasLockedAllCoversOnce_v1";
    static constexpr int HistoryDelayMs = 1000;
    using Clock = std::function<QDateTime()>;

    // The sweep works in `documentsFolder`, the application's private documents folder.
    StartupTasks(ContentViewState& state, QString documentsFolder, QObject* parent = nullptr);
    ~StartupTasks() override;

    void setCustomMediaResolver(CustomMediaResolver resolve) { m_resolve = std::move(resolve); }
    void setKeyMonitorInstaller(KeyMonitorInstaller install) { m_installKeyMonitor = std::move(install); }
    void setClock(Clock clock) { m_clock = std::move(clock); }
    void setHistoryDelayMs(int ms) { m_historyDelayMs = ms; }

    // Readies what the window shows as it appears: the default columns, the columns'
    // categories and the filter caches for its first frame. The window calls it before
    // its widgets are shown, so each column orders its cards once, by those caches, rather
    // than once as it is shown and again when the caches come; `onAppear` calls it when
    // nothing did for this appearance.
    void prepareAppearance();
    // `windowWidth` is the width of the window's content area, for the key monitor.
    void onAppear(double windowWidth);
    // The work that waits for the window's first frame after it appeared: the caches
    // now, the sweep on the next turn, the covers on the one after; the first time, then
    // what waits in `whenFirstFrameShown`.
    void afterFirstFrame();
    // Runs `task` once, on a turn of its own after the window's first frame was shown (on
    // the next turn when it was already shown): for what no frame shows yet should be
    // ready before it is first used, such as sounds, which take time to make and to open.
    void whenFirstFrameShown(std::function<void()> task);
    // Removes the key monitor. A running sweep and a pending history sheet go on.
    void onDisappear();

    bool hasKeyMonitor() const { return m_keyMonitor != nullptr; }
    // The sweep started by the last appearance (finished at once when none was started).
    QFuture<void> lastSweep() const { return m_lastSweep; }
    // The adoption of local covers started by the last first frame; it finishes after its
    // changes were made on this thread.
    QFuture<void> lastCoverAdoption() const { return m_lastCoverAdoption; }

private:
    void scheduleSweep();
    void installKeyMonitor(double windowWidth);
    void showHistorySheetOnce();
    void scheduleNextAfterFirstFrame();

    ContentViewState& m_state;
    QString m_documentsFolder;
    CustomMediaResolver m_resolve = resolveWithoutMediaFolder;
    KeyMonitorInstaller m_installKeyMonitor;
    Clock m_clock = [] { return QDateTime::currentDateTime(); };
    int m_historyDelayMs = HistoryDelayMs;

    std::unique_ptr<KeyMonitor> m_keyMonitor;
    // Asked to stop when an import starts: the files it writes are not referenced yet.
    std::stop_source m_sweepStop;
    QFuture<void> m_lastSweep;
    QFuture<void> m_lastCoverAdoption;
    bool m_appearancePrepared = false;
    bool m_firstFrameShown = false;
    bool m_nextAfterFirstFrameScheduled = false;
    QList<std::function<void()>> m_afterFirstFrame;
};

// Locks both covers of every game once per installation, guarded by the setting
// "hasLockedAllCoversOnce_v1"; games added later are not affected.
void lockAllCoversOnce(const QList<Game*>& games);

// Whether the start-up opens the history sheet: in Fun Mode, with the sheet wanted on
// start-up, and when it was last shown (seconds since 1970) on another day than `now`
// in local time.
bool shouldShowHistoryOnStartup(bool isFunEnabled, bool showHistoryOnStartup, double lastShownSeconds,
                                const QDateTime& now);
