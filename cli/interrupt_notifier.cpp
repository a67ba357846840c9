#include "cli/interrupt_notifier.h"

#include <QMetaObject>
#include <QSocketNotifier>

#ifdef Q_OS_WIN
#include <atomic>

#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace quorvane {

namespace {

#ifdef Q_OS_WIN
std::atomic<InterruptNotifier*> g_instance{nullptr};

// Runs on a thread of its own; the signal is queued to the notifier's thread.
BOOL WINAPI onConsoleEvent(DWORD)
{
    InterruptNotifier* instance = g_instance;
    if (!instance)
        return FALSE;
    QMetaObject::invokeMethod(instance, &InterruptNotifier::interrupted, Qt::QueuedConnection);
    return TRUE;
}
#else
// The handler only writes a byte: the event loop reads it on the other end (the self-pipe trick).
// Both ends are non-blocking, so a burst of signals never blocks the handler, and close-on-exec.
int g_pipe[2] = {-1, -1};
const int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

void makeNonBlockingAndCloseOnExec(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
}
#endif

} // namespace

InterruptNotifier::InterruptNotifier(QObject* parent) : QObject(parent)
{
#ifdef Q_OS_WIN
    g_instance = this;
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
#else
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0)
        return;
    makeNonBlockingAndCloseOnExec(g_pipe[0]);
    makeNonBlockingAndCloseOnExec(g_pipe[1]);
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[64];
        if (::read(g_pipe[1], bytes, sizeof bytes) > 0)
            emit interrupted();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals)
        sigaction(signal, &action, nullptr);
#endif
}

InterruptNotifier::~InterruptNotifier()
{
#ifdef Q_OS_WIN
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    g_instance = nullptr;
#else
    if (g_pipe[0] < 0)
        return;
    for (const int signal : kSignals)
        std::signal(signal, SIG_DFL);
    // Output written after the run to a reader that has gone fails instead of killing the process.
    std::signal(SIGPIPE, SIG_IGN);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
#endif
}

} // namespace quorvane
