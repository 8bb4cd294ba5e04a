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
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void sleepMs(double ms)
{
    timespec pause{time_t(ms / 1e3), long(std::fmod(ms, 1e3) * 1e6)};
    nanosleep(&pause, nullptr);
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "startup_watch: %s\n", what);
    std::exit(2);
}

struct Strip
{
    int x = 0, y = 0, height = 0;
};

std::vector<unsigned long> readStrip(Display* display, const Strip& strip)
{
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(display, DefaultRootWindow(display), strip.x, strip.y, 1, unsigned(strip.height),
                              AllPlanes, ZPixmap);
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
        _exit(127);
    }
    if (pid < 0)
        fail("cannot start the program");
    return pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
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
    return waitpid(pid, nullptr, WNOHANG) == pid;
}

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

bool cardinalProperty(Display* display, Window window, Atom property, std::vector<long>& values)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 64, False, AnyPropertyType, &type, &format, &count, &after,
                           &data)
            != Success
        || !data)
        return false;
    values.clear();
    if (format == 32) {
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

// Pings the program's window, one ping out at a time, and notes when each was sent and
// answered. The window is looked for until it shows up.
class Pinger
{
public:
    Pinger(Display* display, pid_t pid)
        : m_display(display)
        , m_pid(pid)
        , m_protocols(XInternAtom(display, "WM_PROTOCOLS", False))
        , m_ping(XInternAtom(display, "_NET_WM_PING", False))
    {
    }

    // Handles the answers that came and sends the next ping when it is due; never waits.
    void poll()
    {
        const double now = nowMs();
        if (!m_window) {
            if (now < m_nextLook)
                return;
            m_window = findPingableWindow(m_display, m_pid, DefaultRootWindow(m_display), 2);
            m_nextLook = now + 5;
        }
        while (XPending(m_display)) {
            XEvent reply;
            XNextEvent(m_display, &reply);
            if (reply.type == ClientMessage && reply.xclient.message_type == m_protocols
                && reply.xclient.data.l[0] == long(m_ping) && !m_pings.empty() && m_pings.back().answered < 0
                && reply.xclient.data.l[1] == long(m_pings.size()))
                m_pings.back().answered = nowMs();
        }
        const bool waiting = !m_pings.empty() && m_pings.back().answered < 0;
        if (!m_window || waiting || (!m_pings.empty() && nowMs() - m_pings.back().answered < 0.5))
            return;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = m_window;
        event.xclient.message_type = m_protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(m_ping);
        event.xclient.data.l[1] = long(m_pings.size() + 1);
        event.xclient.data.l[2] = long(m_window);
        m_pings.push_back({nowMs(), -1});
        XSendEvent(m_display, m_window, False, NoEventMask, &event);
        XFlush(m_display);
    }

    bool hasWindow() const { return m_window != 0; }

    // The longest time within [from, to] that a ping waited for its answer, and how many
    // such waits passed the limit.
    struct Waits
    {
        double longest = 0;
        double longestBegan = 0;
        int over = 0;
    };
    Waits longestWait(double from, double to, double limit) const
    {
        Waits waits;
        for (const Ping& ping : m_pings) {
            const double begin = std::max(ping.sent, from);
            const double end = std::min(ping.answered < 0 ? to : ping.answered, to);
            if (end <= begin)
                continue;
            if (end - begin > waits.longest) {
                waits.longest = end - begin;
                waits.longestBegan = begin - from;
            }
            waits.over += end - begin > limit;
        }
        return waits;
    }

private:
    struct Ping
    {
        double sent;
        double answered; // negative while none came
    };
    Display* m_display;
    pid_t m_pid;
    Atom m_protocols;
    Atom m_ping;
    Window m_window = 0;
    double m_nextLook = 0;
    std::vector<Ping> m_pings;
};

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
            if (std::sscanf(argv[++i], "%d,%d,%d", &strip.x, &strip.y, &strip.height) != 3 || strip.height <= 0)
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

    std::vector<unsigned long> wanted;
    {
        std::ifstream in(reference);
        unsigned long pixel = 0;
        while (in >> pixel)
            wanted.push_back(pixel);
    }
    if (wanted.size() != size_t(strip.height))
        fail("the reference does not fit the strip");

    // A window of the previous start may still be on the screen for a moment after its
    // program ended, and for good where the root window has no background to paint the
    // place with: give it one, and wait until the server has seen that program go.
    XSetWindowBackground(display, DefaultRootWindow(display), BlackPixel(display, DefaultScreen(display)));
    XClearWindow(display, DefaultRootWindow(display));
    for (const double giveUp = nowMs() + 10000; readStrip(display, strip) == wanted;) {
        if (nowMs() > giveUp)
            fail("the screen already shows the reference before the start");
        sleepMs(1);
    }
    const double t0 = nowMs();
    const pid_t pid = start(argv + i);
    // Pings go out from the moment the window shows up, so a busy spell that begins as
    // the first frame is drawn is seen whole.
    Pinger pinger(display, pid);
    const std::vector<unsigned long> before = readStrip(display, strip);
    double firstChange = 0;
    for (std::vector<unsigned long> pixels = before; pixels != wanted; pixels = readStrip(display, strip)) {
        if (!firstChange && pixels != before)
            firstChange = nowMs() - t0;
        if (hasExited(pid))
            fail("the program ended before its first frame");
        if (nowMs() - t0 > 120000)
            fail("no frame showed the reference within two minutes");
        pinger.poll();
        sleepMs(0.5);
    }
    const double firstFrame = nowMs();
    std::printf("first-frame-ms %.1f\nfirst-change-ms %.1f\n", firstFrame - t0, firstChange ? firstChange : firstFrame - t0);
    printProcessCounts(pid);
    std::fflush(stdout);
    const double end = firstFrame + busySeconds * 1000;
    while (nowMs() < end) {
        if (hasExited(pid))
            fail("the program ended while it was watched");
        pinger.poll();
        pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
        poll(&descriptor, 1, 1);
    }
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
