// Measures how long a windowed program takes from launch until its window is on screen and painted,
// and its resident memory once idle. Run on an X server with a black root window (Xvfb -br); see
// startup.sh.
//   window_startup [--runs N] PROGRAM...
// The programs are run in turn, N times each after one warm-up run, and compared with the last.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double startupMs;
    long rssKb;
};

long residentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

[[noreturn]] void die(const char* what)
{
    std::fprintf(stderr, "window_startup: %s\n", what);
    std::exit(1);
}

// The next MapNotify of a top-level window, or 0 after the deadline.
Window waitForMap(Display* display, Clock::time_point deadline)
{
    while (Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect)
                return event.xmap.window;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 10);
    }
    return 0;
}

Sample runOnce(Display* display, const char* program)
{
    XSync(display, True); // forget events of earlier runs
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    const Window window = waitForMap(display, start + std::chrono::seconds(20));
    if (!window)
        die("no window appeared");
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    // Painted once the window's corner is no longer the black root showing through.
    const Window root = DefaultRootWindow(display);
    const unsigned long black = BlackPixel(display, DefaultScreen(display));
    for (;;) {
        XImage* image =
            XGetImage(display, root, attributes.x + 4, attributes.y + 4, 1, 1, AllPlanes, ZPixmap);
        const unsigned long pixel = image ? XGetPixel(image, 0, 0) : black;
        if (image)
            XDestroyImage(image);
        if (pixel != black)
            break;
        if (Clock::now() - start > std::chrono::seconds(20))
            die("the window was never painted");
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const double startupMs =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::this_thread::sleep_for(std::chrono::seconds(1)); // let it settle into idle
    const long rss = residentKb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return {startupMs, rss};
}

template <typename T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 15;
    std::vector<const char*> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else
            programs.push_back(argv[i]);
    }
    if (programs.empty())
        die("usage: window_startup [--runs N] PROGRAM...");
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        die("cannot open the display");
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    std::vector<std::vector<Sample>> samples(programs.size());
    for (int run = -1; run < runs; ++run) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const Sample sample = runOnce(display, programs[p]);
            if (run >= 0)
                samples[p].push_back(sample);
        }
    }

    const std::size_t base = programs.size() - 1;
    std::vector<double> startup(programs.size());
    std::vector<long> rss(programs.size());
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::vector<double> ms;
        std::vector<long> kb;
        for (const Sample& s : samples[p]) {
            ms.push_back(s.startupMs);
            kb.push_back(s.rssKb);
        }
        startup[p] = median(ms);
        rss[p] = median(kb);
    }
    std::printf("%-40s %12s %8s %12s %8s\n", "program (median of runs)", "start-up ms", "ratio",
                "idle RSS KiB", "ratio");
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::printf("%-40s %12.1f %8.2f %12ld %8.2f\n", programs[p], startup[p],
                    startup[p] / startup[base], rss[p],
                    static_cast<double>(rss[p]) / static_cast<double>(rss[base]));
    }
    XCloseDisplay(display);
    return 0;
}
