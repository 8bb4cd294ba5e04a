// Watches a program start from outside, as a person at the screen would see it: nothing
// of ours is loaded into it. Used by bench/startup-side-by-side under Xvfb.
//
//   startup_watch --strip X,Y,HEIGHT --record FILE -- PROGRAM [ARGS...]
//       Starts the program, waits until the one-pixel-wide strip of the screen at X,Y has
//       stayed the same for two seconds, writes its pixels to FILE and ends the program.
//   startup_watch --strip X,Y,HEIGHT --reference FILE [--busy-seconds S] -- PROGRAM...
//       Starts the program and prints, one "name value" a line:
//         first-frame-ms      exec to the first poll that sees the strip as in FILE
//                             (the screen is read every 0.5 ms)
//         first-change-ms     exec to the first poll that sees the strip differ from
//                             the screen before the start (anything drawn there)
//         minor-faults, major-faults, user-ms, system-ms
//                             the program's counts at that moment, from /proc
//         longest-busy-ms     the longest time within the S seconds (default 3) after
//                             that frame that a window manager's ping (_NET_WM_PING)
//                             waited for its answer
//         longest-busy-began-ms   when that wait began, after the frame
//         busy-over-100ms     how many such waits were longer than 100 ms
//       then ends the program as a logout does (SIGTERM) and waits for it.
//
// Why a ping: a Qt program answers _NET_WM_PING on its main thread, when that thread
// next handles its window-system events; a turn of the event loop that keeps the thread
// busy holds the answer back for as long as it lasts. Pings go out from the moment the
// window shows up, one at a time, the next 0.5 ms after each answer, so a busy spell is
// seen to within about a millisecond, also one that began before the first frame was
// seen (only its part after that frame counts).
#include "window_watch.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Fields 10, 12, 14 and 15 of /proc/PID/stat: minor and major faults, user and system time.
void printProcessCounts(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return;
    std::vector<std::string> fields;
    size_t at = close + 2;
    while (at < text.size()) {
        const size_t end = text.find(' ', at);
        fields.push_back(text.substr(at, end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    // fields[0] is field 3 (the state).
    if (fields.size() < 13)
        return;
    const double tick = 1000.0 / double(sysconf(_SC_CLK_TCK));
    std::printf("minor-faults %s\nmajor-faults %s\nuser-ms %.0f\nsystem-ms %.0f\n", fields[7].c_str(),
                fields[9].c_str(), std::stod(fields[11]) * tick, std::stod(fields[12]) * tick);
}

} // namespace

int main(int argc, char** argv)
{
    Strip strip;
    std::string record, reference;
    double busySeconds = 3;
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
        } else if (arg == "--record") {
            record = argv[++i];
        } else if (arg == "--reference") {
            reference = argv[++i];
        } else if (arg == "--busy-seconds") {
            busySeconds = std::atof(argv[++i]);
        } else {
            fail("unknown option");
        }
    }
    if (i >= argc || strip.height == 0 || record.empty() == reference.empty())
        fail("usage: startup_watch --strip X,Y,HEIGHT (--record FILE | --reference FILE [--busy-seconds S]) -- PROGRAM...");

    Display* display = XOpenDisplay(nullptr);
    if (!display)
        fail("cannot open the display");
    // The answers to pings go to the root window.
    XSelectInput(display, DefaultRootWindow(display), StructureNotifyMask | SubstructureNotifyMask);

    if (!record.empty()) {
        const pid_t pid = start(argv + i);
        std::vector<unsigned long> last = readStrip(display, strip);
        double stableSince = nowMs();
        const double giveUp = nowMs() + 60000;
        while (nowMs() - stableSince < 2000 && nowMs() < giveUp && !hasExited(pid)) {
            sleepMs(5);
            std::vector<unsigned long> pixels = readStrip(display, strip);
            if (pixels != last) {
                last = std::move(pixels);
                stableSince = nowMs();
            }
        }
        stop(pid);
        std::ofstream out(record);
        for (unsigned long pixel : last)
            out << pixel << '\n';
        return out ? 0 : 1;
    }

    FirstFrame frame = startUntilShown(display, strip, readReference(reference, strip), argv + i);
    const pid_t pid = frame.pid;
    Pinger& pinger = frame.pinger;
    const double t0 = frame.started;
    const double firstFrame = frame.shown;
    std::printf("first-frame-ms %.1f\nfirst-change-ms %.1f\n", firstFrame - t0, frame.firstChange - t0);
    printProcessCounts(pid);
    std::fflush(stdout);
    const double end = firstFrame + busySeconds * 1000;
    while (nowMs() < end)
        watchTurn(display, pid, pinger);
    if (!pinger.hasWindow())
        fail("the program shows no window that answers pings");
    const Pinger::Waits waits = pinger.longestWait(firstFrame, end, 100);
    std::printf("longest-busy-ms %.1f\nlongest-busy-began-ms %.1f\nbusy-over-100ms %d\n", waits.longest,
                waits.longestBegan, waits.over);
    std::fflush(stdout);
    stop(pid);
    XCloseDisplay(display);
    return 0;
}
