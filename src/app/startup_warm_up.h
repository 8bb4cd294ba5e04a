#pragma once

#include <future>
#include <thread>

// Two things the first frame waits for that need nothing of ours, made ready on a thread
// of their own while the main thread starts Qt and reads the library: fontconfig's
// configuration, whose files the first text measured waits to have parsed, and the
// connection to the session bus, which the accessibility bridge opens as the first item
// view is made and waits for the bus to answer. Either, asked for later, is then ready;
// were it not, the main thread would do the work itself as before.
class StartupWarmUp
{
public:
    // Begins with fontconfig at once.
    StartupWarmUp();
    ~StartupWarmUp();

    // The session bus is opened only once the application object exists; call this then.
    void applicationReady();
    // Waits for the thread; call it while the application object still exists.
    void finish();

private:
    std::promise<bool> m_applicationReady;
    bool m_readySaid = false;
    std::thread m_thread;
};
