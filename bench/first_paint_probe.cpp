// Loaded into the real application with LD_PRELOAD by bench/startup-side-by-side: it
// notes the moment the window's first frame that shows the board's cards has been
// painted and flushed, prints the time since the moment in BRINDLEMOOR_PROBE_T0 (seconds
// since 1970, as bash's EPOCHREALTIME writes it), and ends the session as a logout does,
// so the library is closed cleanly for the next start.
#include <QCoreApplication>
#include <QEvent>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <csignal>
#include <unistd.h>

namespace {

double secondsNow()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

class FirstPaintProbe : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_reported)
            return false;
        if (event->type() == QEvent::Paint && watched->parent() && watched->parent()->inherits("CardListView"))
            m_boardPainted = true;
        // A window paints and flushes its frame while it handles these: handled here, the
        // end of the frame is known.
        const bool framing = event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest;
        if (!framing || !(watched->isWindowType() || (watched->isWidgetType() && !watched->parent())))
            return false;
        watched->event(event);
        if (m_boardPainted) {
            m_reported = true;
            const double elapsed = secondsNow() - std::atof(qgetenv("BRINDLEMOOR_PROBE_T0").constData());
            std::printf("first-painted-board-ms %.1f\n", elapsed * 1000);
            std::fflush(stdout);
            ::kill(::getpid(), SIGTERM);
        }
        return true;
    }

private:
    bool m_boardPainted = false;
    bool m_reported = false;
};

void installProbe()
{
    QCoreApplication::instance()->installEventFilter(new FirstPaintProbe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
