#pragma once

// What the watchers of a real program's window (bench/startup_watch, bench/board_watch)
// share: a clock, the screen read one strip at a time, the program started and ended,
// and the pings that show how long its main thread is busy at a time. Plain Xlib: nothing
// of it enters the watched program.
#include <X11/Xlib.h>

#include <string>
#include <vector>

#include <sys/types.h>

double nowMs();
void sleepMs(double ms);
// Prints the message after the watcher's name and ends it.
[[noreturn]] void fail(const std::string& what);

struct Strip
{
    int x = 0, y = 0, height = 0;
};
// "X,Y,HEIGHT" into `strip`; false when it does not read so.
bool parseStrip(const char* text, Strip& strip);
// The one-pixel-wide strip of the screen, top to bottom; empty when it cannot be read.
std::vector<unsigned long> readStrip(Display* display, const Strip& strip);

pid_t start(char** argv);
// Ends the program as a logout does (SIGTERM), killing it when it lingers, and waits for it.
void stop(pid_t pid);
bool hasExited(pid_t pid);

// Pings the program's window (_NET_WM_PING), one ping out at a time, and notes when each
// was sent and answered. The window is looked for until it shows up. A Qt program answers
// on its main thread when that thread next handles its window-system events, so a turn
// of the event loop that keeps the thread busy holds the answer back for as long as it
// lasts. The display's root window must select StructureNotifyMask and
// SubstructureNotifyMask: the answers go to the root.
class Pinger
{
public:
    // The next ping goes out `gapMs` after the last answer: each answer costs the main
    // thread a little, and a wider gap costs it less but sees a busy spell less closely.
    Pinger(Display* display, pid_t pid, double gapMs = 0.5);

    // Handles the answers that came and sends the next ping when it is due; never waits.
    void poll();

    bool hasWindow() const { return m_window != 0; }

    // The longest time within [from, to] that a ping waited for its answer, and how many
    // such waits passed the limit.
    struct Waits
    {
        double longest = 0;
        double longestBegan = 0;
        int over = 0;
    };
    Waits longestWait(double from, double to, double limit) const;

    // Whether no ping has waited longer than `limit` within the last `span` ms (a ping
    // still out counts as waiting until now).
    bool quietFor(double span, double limit) const;

private:
    struct Ping
    {
        double sent;
        double answered; // negative while none came
    };
    Display* m_display;
    pid_t m_pid;
    double m_gapMs;
    Atom m_protocols;
    Atom m_ping;
    Window m_window = 0;
    double m_nextLook = 0;
    std::vector<Ping> m_pings;
};

// One turn of watching a program: fails when the program has ended, handles the pings
// and waits up to a millisecond for the server's next event.
void watchTurn(Display* display, pid_t pid, Pinger& pinger);

// The strip's pixels as `startup_watch --record` wrote them; fails unless they fit it.
std::vector<unsigned long> readReference(const std::string& path, const Strip& strip);

// A program started and watched until its first frame that shows the reference.
struct FirstFrame
{
    pid_t pid;
    Pinger pinger; // pinging from the moment the window showed up
    double started;
    double shown; // the first poll (every 0.5 ms) that saw the strip as in the reference
    double firstChange; // the first poll that saw the strip differ from before the start
};
// Clears the screen of an earlier start, starts the program and waits for the strip to
// show `wanted`; fails when the program ends first or no such frame comes in two minutes.
FirstFrame startUntilShown(Display* display, const Strip& strip, const std::vector<unsigned long>& wanted,
                           char** argv, double pingGapMs = 0.5);
