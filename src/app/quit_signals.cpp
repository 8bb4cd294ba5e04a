/*
 * Installs handlers for SIGTERM, SIGINT and SIGHUP that write the signal's number as one byte into
 * a non-blocking, close-on-exec pipe held in file-scope globals. Once `startAnnouncing` runs, a
 * socket notifier on the read end drains it and emits `quitRequested`. The destructor restores the
 * default handlers before closing the pipe, so no handler writes into a closed descriptor.
 */
#include "app/quit_signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int QuitSignalNumbers[] = {SIGTERM, SIGINT, SIGHUP};
int g_pipe[2] = {-1, -1};

extern "C" void writeSignalToPipe(int signalNumber)
{
    // The handler may interrupt code that reads errno, so the write's own errno must not leak out.
    const int savedErrno = errno;
    const char byte = char(signalNumber);
    // Non-blocking: with the pipe full, a quit is already waiting.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

QuitSignals::QuitSignals(QObject* parent)
    : QObject(parent)
{
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the signals keep their default effect
    struct sigaction action = {};
    action.sa_handler = writeSignalToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : QuitSignalNumbers)
        ::sigaction(signalNumber, &action, nullptr);
}

QuitSignals::~QuitSignals()
{
    if (g_pipe[0] < 0)
        return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : QuitSignalNumbers)
        ::sigaction(signalNumber, &action, nullptr);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void QuitSignals::startAnnouncing()
{
    if (g_pipe[0] < 0 || m_notifier)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::drainPipe);
}

void QuitSignals::drainPipe()
{
    char bytes[64];
    // Reads until the non-blocking pipe is empty, so several signals announce one quit.
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    // More signals while the quit runs (it may wait on the user) wait in the pipe.
    m_notifier->setEnabled(false);
    Q_EMIT quitRequested();
    m_notifier->setEnabled(true);
}
