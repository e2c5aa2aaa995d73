#include "diagnostics/MainThreadSampler.h"

#include <QFile>

#include <atomic>
#include <chrono>
#include <csignal>
#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <thread>
#include <ucontext.h>
#include <unistd.h>

namespace vq::MainThreadSampler {

namespace {

constexpr int kMaxFrames = 64;
// The handler's own frame and the signal trampoline come first in its backtrace (more when the
// backtrace itself is wrapped, as a sanitizer does): the sample starts at the interrupted
// instruction when the machine context names it, else after these.
constexpr int kHandlerFrames = 2;

std::atomic<bool> g_prepared{false};
pthread_t g_mainThread{};
pid_t g_mainTid = 0;
int g_signal = 0;

// A request is a number; the handler and a giving-up watchdog race to claim it.
std::atomic<quint64> g_request{0};
std::atomic<bool> g_done{false};
void* g_frames[kMaxFrames];
int g_count = 0;
quintptr g_interrupted = 0; // the interrupted instruction, 0 when the context does not say

quintptr interruptedAt(const void* context)
{
    const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return quintptr(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return quintptr(uc->uc_mcontext.pc);
#else
    (void)uc;
    return 0;
#endif
}
quint64 g_nextRequest = 1; // the watchdog thread's alone

void onSample(int, siginfo_t*, void* context)
{
    quint64 request = g_request.load();
    if (request == 0 || !g_request.compare_exchange_strong(request, 0))
        return;
    g_interrupted = context ? interruptedAt(context) : 0;
    g_count = backtrace(g_frames, kMaxFrames);
    g_done.store(true);
}

} // namespace

void prepare()
{
    if (g_prepared.exchange(true))
        return;
    g_mainThread = pthread_self();
    g_mainTid = pid_t(syscall(SYS_gettid));
    g_signal = SIGRTMIN + 4;
    backtrace(g_frames, kMaxFrames); // loads the unwinder now, never inside the handler
    struct sigaction action { };
    action.sa_sigaction = &onSample;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(g_signal, &action, nullptr);
}

int runStateOf(char state)
{
    switch (state) {
    case 'R': return 1;
    case 'T':
    case 't': return 2;
    case 'S':
    case 'I': return 3;
    case 'D': return 4;
    case 'Z':
    case 'X': return 5;
    default: return 0;
    }
}

std::optional<MainThreadWatchdog::ThreadInfo> basicInfo()
{
    if (!g_prepared)
        return std::nullopt;
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(g_mainTid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    // "tid (name) S ppid ...": the name may hold blanks and parentheses; the rest follows the last ")".
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // fields[0] is the state (field 3); utime and stime are fields 14 and 15.
    if (fields.size() < 13 || fields[0].isEmpty())
        return std::nullopt;
    const long ticks = sysconf(_SC_CLK_TCK);
    if (ticks <= 0)
        return std::nullopt;
    MainThreadWatchdog::ThreadInfo info;
    info.runState = runStateOf(fields[0][0]);
    info.cpu = double(fields[11].toULongLong() + fields[12].toULongLong()) / double(ticks);
    return info;
}

QStringList sampleStack(int waitMs)
{
    if (!g_prepared)
        return {};
    const quint64 request = g_nextRequest++;
    g_done.store(false);
    g_request.store(request);
    if (pthread_kill(g_mainThread, g_signal) != 0) {
        g_request.store(0);
        return {};
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (!g_done.load()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            quint64 expected = request;
            if (g_request.compare_exchange_strong(expected, 0))
                return {}; // the handler will find no request when the signal lands
            // The handler claimed it just now: its backtrace is a moment away.
            while (!g_done.load())
                std::this_thread::yield();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    int first = kHandlerFrames;
    for (int i = 0; i < g_count && g_interrupted; ++i) {
        if (quintptr(g_frames[i]) == g_interrupted) {
            first = i;
            break;
        }
    }
    std::vector<quintptr> addresses;
    for (int i = first; i < g_count; ++i)
        addresses.push_back(quintptr(g_frames[i]));
    return describe(addresses);
}

QStringList describe(const std::vector<quintptr>& addresses)
{
    QStringList out;
    for (quintptr address : addresses) {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(address), &info) && info.dli_fbase) {
            QString name = QString::fromLocal8Bit(info.dli_fname ? info.dli_fname : "");
            const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
            name = parts.isEmpty() ? (name.isEmpty() ? QStringLiteral("?") : name) : parts.last();
            out << name + QStringLiteral("+0x") + QString::number(address - quintptr(info.dli_fbase), 16);
        } else {
            out << QStringLiteral("0x") + QString::number(address, 16);
        }
    }
    return out;
}

} // namespace vq::MainThreadSampler
