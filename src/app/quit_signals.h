#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the signals that end a session (SIGTERM from a logout or `kill`, SIGINT and
// SIGHUP from a terminal) into `quitRequested`, so they run the same quit as the Quit
// command: changes saved, the log folded into the store. The handler only writes a byte
// into a pipe, the one thing that is safe inside a signal handler; the event loop
// watches the other end. One instance per process.
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    // The signals are caught from here on; those that arrive before `startAnnouncing`
    // wait in the pipe.
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

    // Announces waiting and later signals from the event loop's next turn on. Called
    // once the application can quit, so none is lost to a start-up event loop.
    void startAnnouncing();

Q_SIGNALS:
    void quitRequested();

private:
    void drainPipe();

    QSocketNotifier* m_notifier = nullptr;
};
