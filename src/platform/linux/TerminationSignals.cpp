/*
 * Carries SIGTERM and SIGINT out of the signal handler into Qt's event loop. The handler writes
 * the signal number as one byte to a socket pair, and a notifier on the other end emits
 * requested() from the loop, where ordinary code may run.
 */
#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vq {

namespace {

// The write end of the self-pipe; the handler may only make async-signal-safe calls.
int g_signalWriteFd = -1;

extern "C" void onTerminationSignal(int number)
{
    // The interrupted code may be about to read errno, which write() can change.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t n = ::write(g_signalWriteFd, &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) { }

TerminationSignals* TerminationSignals::install(QObject* parent)
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0)
        return nullptr;
    auto* self = new TerminationSignals(parent);
    // Set before the handlers are installed, as a signal may arrive right after.
    g_signalWriteFd = fds[1];
    auto* notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, self);
    QObject::connect(notifier, &QSocketNotifier::activated, self, [self, fd = fds[0]] {
        unsigned char byte = 0;
        // The socket does not block, so the loop ends once it is empty.
        while (::read(fd, &byte, 1) == 1)
            Q_EMIT self->requested(int(byte));
    });
    struct sigaction action { };
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    return self;
}

} // namespace vq
