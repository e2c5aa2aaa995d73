// Two launches of the application in miniature, for the crash tests:
//   crashprobe segv <crash folder> <breadcrumb folder>   installs the handlers and faults
//   crashprobe throw <crash folder> <breadcrumb folder>  installs the handlers and throws
//   crashprobe hang <crash folder> <breadcrumb folder>   installs the handlers, arms the watchdog
//       (sampling after 1 s, tripping past 2 s, no service to reach) and blocks its main thread in
//       probeHangForever until the watchdog ends it
//   crashprobe launch <crash folder> <breadcrumb folder> installs the handlers, then reports what
//       earlier processes left, printing each report's body on a line of its own
#include "core/Defaults.h"
#include "diagnostics/CrashRecorder.h"
#include "diagnostics/Diagnostics.h"
#include "diagnostics/MainThreadWatchdog.h"
#include "shell/WatchdogLinks.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDir>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace {

QCoro::Task<vq::ServiceResult<void>> print(QByteArray body)
{
    std::fwrite(body.constData(), 1, size_t(body.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    co_return vq::ServiceResult<void>{};
}

// The store to address zero is the fault under test: the undefined-behaviour checker, which would
// end the probe before the signal, is kept out of this one function.
#if defined(__GNUC__)
__attribute__((noinline, no_sanitize("undefined")))
#endif
void faultAtAddressZero()
{
    // Read at run time, so the optimiser cannot prove the store faults and drop it.
    static volatile std::uintptr_t zero = 0;
    *reinterpret_cast<volatile int*>(zero) = 42;
}

// The frozen main thread the hang test looks for in the samples, by this name. It loops so that
// the return address out of pause() lies inside it; the sampling signal interrupts pause().
[[gnu::noinline, noreturn]] void probeHangForever()
{
    for (;;) {
        pause();
        asm volatile("" ::: "memory");
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QByteArray mode = argv[1];
    const QString crashes = QString::fromLocal8Bit(argv[2]);
    const QString breadcrumbs = QString::fromLocal8Bit(argv[3]);
    if (!vq::CrashRecorder::install(crashes, breadcrumbs))
        return 3;
    // A crash on purpose leaves no core file behind.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);

    if (mode == "segv") {
        faultAtAddressZero();
        return 4;
    }
    if (mode == "throw")
        throw std::runtime_error("the probe gave up in " + QDir::homePath().toStdString() + "/notes.txt");
    if (mode == "hang") {
        vq::MainThreadWatchdog::Links links = vq::WatchdogLinks::live(QUrl(), breadcrumbs);
        links.sampleAfterSeconds = 1.0;
        links.tripAfterSeconds = 2.0;
        vq::MainThreadWatchdog watchdog(links);
        watchdog.start(QStringLiteral("probe"));
        probeHangForever();
    }
    if (mode == "launch") {
        vq::Diagnostics::Links links;
        links.post = &print;
        links.breadcrumbFolder = breadcrumbs;
        links.crashFolder = crashes;
        links.ownCrashRecord = [] { return vq::CrashRecorder::ownRecordPath(); };
        links.defaults = &vq::Defaults::shared();
        vq::Diagnostics diagnostics(links);
        QCoro::waitFor(diagnostics.reportPendingHangs());
        return 0;
    }
    return 2;
}
