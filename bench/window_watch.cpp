/*
 * Shared helpers for the bench watchers: a monotonic clock, sleeping, exiting on error, reading a
 * one-pixel-wide screen strip, starting and stopping the watched program, and a Pinger that times
 * _NET_WM_PING answers. startUntilShown clears the root, forks the program and reads the strip
 * every 0.5 ms until it matches the reference, polling the Pinger all along. Callers then keep
 * calling watchTurn, which checks the program still runs, polls the Pinger and waits up to 1 ms
 * for X events. The Pinger keeps every ping in order with its send and answer times, and
 * longestWait and quietFor read that list afterwards.
 */
#include "window_watch.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

double nowMs()
{
    timespec now{};
    // Monotonic, so differences between these times do not jump when the wall clock is set; every
    // time in these tools is in these milliseconds.
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void sleepMs(double ms)
{
    // Splits into whole seconds and the remaining nanoseconds: 1500.5 ms gives 1 s and 500.5 × 1e6
    // = 500500000 ns.
    timespec pause{time_t(ms / 1e3), long(std::fmod(ms, 1e3) * 1e6)};
    nanosleep(&pause, nullptr);
}

void fail(const std::string& what)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what.c_str());
    // Every failure ends the watcher with status 2.
    std::exit(2);
}

bool parseStrip(const char* text, Strip& strip)
{
    // Only the height is checked: it must be positive, while X and Y may be anything sscanf reads.
    return std::sscanf(text, "%d,%d,%d", &strip.x, &strip.y, &strip.height) == 3 && strip.height > 0;
}

std::vector<unsigned long> readStrip(Display* display, const Strip& strip)
{
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(display, DefaultRootWindow(display), strip.x, strip.y, 1, unsigned(strip.height),
                              AllPlanes, ZPixmap);
    // An unreadable screen gives an empty vector, which never equals a reference of positive
    // height, so polling loops go on.
    if (!image)
        return pixels;
    pixels.reserve(size_t(strip.height));
    for (int y = 0; y < strip.height; ++y)
        pixels.push_back(XGetPixel(image, 0, y));
    XDestroyImage(image);
    return pixels;
}

pid_t start(char** argv)
{
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv);
        // Reached only when execvp fails; the caller sees this as an ordinary exit status.
        _exit(127);
    }
    if (pid < 0)
        fail("cannot start the program");
    return pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    // Gives the program up to 1000 × 10 ms, about ten seconds, to end on SIGTERM before SIGKILL,
    // and reaps it in either case.
    for (int i = 0; i < 1000; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        sleepMs(10);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

bool hasExited(pid_t pid)
{
    // WNOHANG returns at once; true only on the call that reaps the exited child.
    return waitpid(pid, nullptr, WNOHANG) == pid;
}

namespace {

bool cardinalProperty(Display* display, Window window, Atom property, std::vector<long>& values)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Reads at most 64 units of the property; a property of another format still returns true,
    // with values left empty.
    if (XGetWindowProperty(display, window, property, 0, 64, False, AnyPropertyType, &type, &format, &count, &after,
                           &data)
            != Success
        || !data)
        return false;
    values.clear();
    if (format == 32) {
        // Xlib returns 32-bit properties as an array of long, whatever long's size.
        const long* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    XFree(data);
    return true;
}

// The program's first mapped top-level window that answers pings, looked for below the
// root and below window-manager frames.
Window findPingableWindow(Display* display, pid_t pid, Window parent, int depth)
{
    const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    Window root = 0, ignored = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &ignored, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        std::vector<long> values;
        // A match needs exactly one _NET_WM_PID equal to pid and the ping atom among WM_PROTOCOLS;
        // any other viewable window is searched depth more levels down.
        if (cardinalProperty(display, children[i], netWmPid, values) && values.size() == 1 && values[0] == pid
            && cardinalProperty(display, children[i], protocols, values)
            && std::find(values.begin(), values.end(), long(ping)) != values.end())
            found = children[i];
        else if (depth > 0)
            found = findPingableWindow(display, pid, children[i], depth - 1);
    }
    if (children)
        XFree(children);
    return found;
}

} // namespace

Pinger::Pinger(Display* display, pid_t pid, double gapMs)
    : m_display(display)
    , m_pid(pid)
    , m_gapMs(gapMs)
    , m_protocols(XInternAtom(display, "WM_PROTOCOLS", False))
    , m_ping(XInternAtom(display, "_NET_WM_PING", False))
{
}

void Pinger::poll()
{
    const double now = nowMs();
    if (!m_window) {
        if (now < m_nextLook)
            return;
        // While no window is found, the tree is searched at most every 5 ms; once found, the
        // window is kept.
        m_window = findPingableWindow(m_display, m_pid, DefaultRootWindow(m_display), 2);
        m_nextLook = now + 5;
    }
    while (XPending(m_display)) {
        XEvent reply;
        XNextEvent(m_display, &reply);
        // An answer counts only for the outstanding ping whose serial in l[1] equals the count of
        // pings sent, so late or unrelated messages are dropped.
        if (reply.type == ClientMessage && reply.xclient.message_type == m_protocols
            && reply.xclient.data.l[0] == long(m_ping) && !m_pings.empty() && m_pings.back().answered < 0
            && reply.xclient.data.l[1] == long(m_pings.size()))
            m_pings.back().answered = nowMs();
    }
    const bool waiting = !m_pings.empty() && m_pings.back().answered < 0;
    // One ping at a time: the next waits for the last answer plus m_gapMs.
    if (!m_window || waiting || (!m_pings.empty() && nowMs() - m_pings.back().answered < m_gapMs))
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = m_window;
    event.xclient.message_type = m_protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(m_ping);
    event.xclient.data.l[1] = long(m_pings.size() + 1);
    event.xclient.data.l[2] = long(m_window);
    // Recorded before sending, with -1 meaning not yet answered.
    m_pings.push_back({nowMs(), -1});
    XSendEvent(m_display, m_window, False, NoEventMask, &event);
    XFlush(m_display);
}

Pinger::Waits Pinger::longestWait(double from, double to, double limit) const
{
    Waits waits;
    for (const Ping& ping : m_pings) {
        const double begin = std::max(ping.sent, from);
        // Each wait is clipped to [from, to], an unanswered one running to `to`: sent 90, answered
        // 130, from 100 gives 30 ms, begun 0 ms after from.
        const double end = std::min(ping.answered < 0 ? to : ping.answered, to);
        if (end <= begin)
            continue;
        if (end - begin > waits.longest) {
            waits.longest = end - begin;
            waits.longestBegan = begin - from;
        }
        // The comparison adds 1 for each wait longer than limit.
        waits.over += end - begin > limit;
    }
    return waits;
}

bool Pinger::quietFor(double span, double limit) const
{
    const double now = nowMs();
    // Pings are out one at a time, so the latest ones are at the back.
    for (auto ping = m_pings.rbegin(); ping != m_pings.rend(); ++ping) {
        // Walking back from the newest, the first ping that ended before now − span stops the
        // search; any later one that waited over limit (say over 20 ms within the last 1000 ms)
        // means not quiet.
        const double end = ping->answered < 0 ? now : ping->answered;
        if (end < now - span)
            break;
        if (end - ping->sent > limit)
            return false;
    }
    return true;
}

std::vector<unsigned long> readReference(const std::string& path, const Strip& strip)
{
    std::vector<unsigned long> wanted;
    std::ifstream in(path);
    unsigned long pixel = 0;
    while (in >> pixel)
        wanted.push_back(pixel);
    if (wanted.size() != size_t(strip.height))
        fail("the reference does not fit the strip");
    return wanted;
}

FirstFrame startUntilShown(Display* display, const Strip& strip, const std::vector<unsigned long>& wanted,
                           char** argv, double pingGapMs)
{
    // A window of the previous start may still be on the screen for a moment after its
    // program ended, and for good where the root window has no background to paint the
    // place with: give it one, and wait until the server has seen that program go.
    XSetWindowBackground(display, DefaultRootWindow(display), BlackPixel(display, DefaultScreen(display)));
    XClearWindow(display, DefaultRootWindow(display));
    // Polls every millisecond, for up to ten seconds, until the strip no longer shows the
    // reference.
    for (const double giveUp = nowMs() + 10000; readStrip(display, strip) == wanted;) {
        if (nowMs() > giveUp)
            fail("the screen already shows the reference before the start");
        sleepMs(1);
    }
    const double t0 = nowMs();
    const pid_t pid = start(argv);
    // Pings go out from the moment the window shows up, so a busy spell that begins as
    // the first frame is drawn is seen whole.
    FirstFrame frame{pid, Pinger(display, pid, pingGapMs), t0, 0, 0};
    const std::vector<unsigned long> before = readStrip(display, strip);
    // When the strip already matches at the start, the loop body never runs and the frame counts
    // as shown at once.
    for (std::vector<unsigned long> pixels = before; pixels != wanted; pixels = readStrip(display, strip)) {
        if (!frame.firstChange && pixels != before)
            frame.firstChange = nowMs();
        if (hasExited(pid))
            fail("the program ended before its first frame");
        if (nowMs() - t0 > 120000)
            fail("no frame showed the reference within two minutes");
        frame.pinger.poll();
        sleepMs(0.5);
    }
    frame.shown = nowMs();
    if (!frame.firstChange)
        frame.firstChange = frame.shown;
    return frame;
}

void watchTurn(Display* display, pid_t pid, Pinger& pinger)
{
    if (hasExited(pid))
        fail("the program ended while it was watched");
    pinger.poll();
    pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
    // Waits at most 1 ms for the display connection to become readable, so a ping's answer is
    // taken up on the next turn.
    poll(&descriptor, 1, 1);
}
