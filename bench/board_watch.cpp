// Starts a program, waits for its first frame as startup_watch does, then runs shell
// commands that drive its window with real input (xdotool) and notes what each costs the
// program's main thread, from outside: nothing of ours is loaded into it. Used by
// bench/board-side-by-side under Xvfb.
//
//   board_watch --strip X,Y,HEIGHT --reference FILE [--look X,Y,WIDTH,HEIGHT]...
//               [--quiet-ms Q] [--busy-limit-ms L] [--give-up-seconds G] [--ping-gap-ms P]
//               (--time NAME COMMAND | --do NAME COMMAND)... -- PROGRAM [ARGS...]
//
// Prints, one "name value" a line:
//   first-frame-ms        exec to the first poll that sees the strip as in FILE
//   start-settled-ms      exec to the window's settling after that
// then, for each step in order, runs COMMAND with `sh -c` and waits for the window to
// settle: no ping (_NET_WM_PING, answered on the main thread) has waited longer than L ms
// (default 20) for the last Q ms (default 1000), counted from the command's end; it gives
// up G seconds (default 10) after that end. The next ping goes out P ms (default 2) after
// an answer: the answers cost the main thread CPU time, about a tenth of it at 0.5 ms, and
// a busy spell is seen to within P ms. A --time step prints
//   NAME-busy-ms          the longest wait of a ping from the command's start until settled
//   NAME-cpu-ms           the main thread's CPU time over that span (from
//                         /proc/PID/task/PID/schedstat, in nanoseconds: stat's clock ticks
//                         are 10 ms), the pings' own answers and the quiet Q ms included
//   NAME-settled-ms       the command's start to the beginning of the quiet Q ms
// and every step (and the start, as "start") prints, where --look is given,
//   NAME-look             a hash of each such part of the screen once settled, in order
// and NAME-unsettled 1 when it gave up. Then it ends the program with SIGTERM.
#include "window_watch.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Step
{
    bool timed;
    std::string name;
    std::string command;
};

struct Watching
{
    double quietMs = 1000;
    double busyLimitMs = 20;
    double giveUpMs = 10000;
    double pingGapMs = 2;
};

struct Area
{
    int x = 0, y = 0, width = 0, height = 0;
};

// The CPU time of the main thread (whose id is the process's), in ms.
double mainThreadCpuMs(pid_t pid)
{
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
    double nanoseconds = 0;
    if (!(schedstat >> nanoseconds))
        fail("cannot read the main thread's schedstat");
    return nanoseconds / 1e6;
}

// FNV-1a over the area's pixels: equal hashes, equal pictures (as far as a test needs).
unsigned long long lookOf(Display* display, const Area& area)
{
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.x, area.y, unsigned(area.width),
                              unsigned(area.height), AllPlanes, ZPixmap);
    if (!image)
        fail("cannot read the screen");
    unsigned long long hash = 1469598103934665603ULL;
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            hash ^= XGetPixel(image, x, y) & 0xffffff;
            hash *= 1099511628211ULL;
        }
    XDestroyImage(image);
    return hash;
}

// Watches until the window has been quiet for the quiet span after `from`; returns
// when it was, or a negative time when it gave up.
double waitUntilSettled(Display* display, pid_t pid, Pinger& pinger, const Watching& watching, double from)
{
    for (;;) {
        watchTurn(display, pid, pinger);
        const double now = nowMs();
        if (now - from >= watching.quietMs && pinger.quietFor(watching.quietMs, watching.busyLimitMs))
            return now;
        if (now - from > watching.giveUpMs)
            return -now;
    }
}

// Runs the command while the pings go on; returns when it ended.
double runCommand(Display* display, pid_t pid, Pinger& pinger, const std::string& command)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0)
        fail("cannot run a command");
    int status = 0;
    while (waitpid(child, &status, WNOHANG) != child)
        watchTurn(display, pid, pinger);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail("the command failed: " + command);
    return nowMs();
}

} // namespace

int main(int argc, char** argv)
{
    Strip strip;
    std::string reference;
    std::vector<Area> looks;
    Watching watching;
    std::vector<Step> steps;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc)
            fail("an option lacks its value");
        if (arg == "--strip") {
            if (!parseStrip(argv[++i], strip))
                fail("--strip takes X,Y,HEIGHT");
        } else if (arg == "--reference") {
            reference = argv[++i];
        } else if (arg == "--look") {
            Area look;
            if (std::sscanf(argv[++i], "%d,%d,%d,%d", &look.x, &look.y, &look.width, &look.height) != 4
                || look.width <= 0 || look.height <= 0)
                fail("--look takes X,Y,WIDTH,HEIGHT");
            looks.push_back(look);
        } else if (arg == "--quiet-ms") {
            watching.quietMs = std::atof(argv[++i]);
        } else if (arg == "--busy-limit-ms") {
            watching.busyLimitMs = std::atof(argv[++i]);
        } else if (arg == "--ping-gap-ms") {
            watching.pingGapMs = std::atof(argv[++i]);
        } else if (arg == "--give-up-seconds") {
            watching.giveUpMs = std::atof(argv[++i]) * 1000;
        } else if ((arg == "--time" || arg == "--do") && i + 2 < argc) {
            steps.push_back({arg == "--time", argv[i + 1], argv[i + 2]});
            i += 2;
        } else {
            fail("unknown option " + arg);
        }
    }
    if (i >= argc || strip.height == 0 || reference.empty())
        fail("usage: board_watch --strip X,Y,HEIGHT --reference FILE [--look X,Y,W,H] "
             "[--time NAME COMMAND | --do NAME COMMAND]... -- PROGRAM...");

    Display* display = XOpenDisplay(nullptr);
    if (!display)
        fail("cannot open the display");
    // The answers to pings go to the root window.
    XSelectInput(display, DefaultRootWindow(display), StructureNotifyMask | SubstructureNotifyMask);

    FirstFrame frame = startUntilShown(display, strip, readReference(reference, strip), argv + i, watching.pingGapMs);
    const pid_t pid = frame.pid;
    Pinger& pinger = frame.pinger;
    std::printf("first-frame-ms %.1f\n", frame.shown - frame.started);
    const auto printLook = [&](const std::string& name, double settled) {
        if (settled < 0)
            std::printf("%s-unsettled 1\n", name.c_str());
        if (!looks.empty()) {
            std::printf("%s-look", name.c_str());
            for (const Area& look : looks)
                std::printf(" %016llx", lookOf(display, look));
            std::printf("\n");
        }
        std::fflush(stdout);
    };
    const double started = waitUntilSettled(display, pid, pinger, watching, frame.shown);
    std::printf("start-settled-ms %.1f\n", std::abs(started) - watching.quietMs - frame.started);
    printLook("start", started);

    for (const Step& step : steps) {
        const double t0 = nowMs();
        const double cpu0 = mainThreadCpuMs(pid);
        const double ended = runCommand(display, pid, pinger, step.command);
        const double settled = waitUntilSettled(display, pid, pinger, watching, ended);
        const double until = std::abs(settled);
        if (step.timed) {
            const char* name = step.name.c_str();
            std::printf("%s-busy-ms %.1f\n%s-cpu-ms %.1f\n%s-settled-ms %.1f\n", name,
                        pinger.longestWait(t0, until, watching.busyLimitMs).longest, name,
                        mainThreadCpuMs(pid) - cpu0, name, std::max(until - watching.quietMs, ended) - t0);
        }
        printLook(step.name, settled);
    }
    stop(pid);
    XCloseDisplay(display);
    return 0;
}
