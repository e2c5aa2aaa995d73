// The cost of reading the focused field over AT-SPI, from the main thread's side: one probe (the
// landing check runs one every 0.1 s) and one context capture (once per take), against mousepad
// holding a page of text on a private display and bus. The floor is one bare round trip to the
// session bus, the least any reading of another process can cost.
#include "FixtureScripts.h"
#include "core/Shared.h"
#include "core/Task.h"
#include "delivery/ContextSnapshot.h"
#include "delivery/paste/FocusedField.h"
#include "platform/Accessibility.h"

#include "DesktopPeers.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace vq;

// Runs a task to its end on the event loop.
template <class T>
T finish(QCoro::Task<T> task)
{
    std::optional<T> result;
    auto run = launch([&]() -> QCoro::Task<void> { result = co_await std::move(task); });
    while (!result)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return std::move(*result);
}

void BM_FocusedFieldProbe(benchmark::State& state)
{
    Accessibility& accessibility = Accessibility::shared();
    for (auto _ : state) {
        const auto probe = finish(FocusedField::probe(accessibility));
        if (!probe || !probe->value) {
            state.SkipWithError("no text read");
            return;
        }
        benchmark::DoNotOptimize(probe->value->size());
    }
}
BENCHMARK(BM_FocusedFieldProbe)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ContextCapture(benchmark::State& state)
{
    Accessibility& accessibility = Accessibility::shared();
    for (auto _ : state) {
        const auto capture = finish(ContextSnapshot::capture(accessibility, QStringLiteral("Mousepad")));
        if (!capture.beforeCursor) {
            state.SkipWithError("no text read");
            return;
        }
        benchmark::DoNotOptimize(capture.terms.size());
    }
}
BENCHMARK(BM_ContextCapture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FloorBusRoundTrip(benchmark::State& state)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"));
    for (auto _ : state)
        benchmark::DoNotOptimize(bus.call(call).type());
}
BENCHMARK(BM_FloorBusRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    Accessibility::prepareProcess();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dir;
    bench::DesktopPeers peers(dir.path());
    if (!peers.ok()) {
        std::fprintf(stderr, "accessibility_bench: the display or the bus did not start\n");
        return 1;
    }
    bench::DesktopPeers::enableAccessibility();

    // A page of text (about 2,000 characters), the caret at its start.
    QFile page(dir.filePath(QStringLiteral("page.txt")));
    page.open(QIODevice::WriteOnly);
    for (int i = 0; i < 40; ++i)
        page.write("The parseConfig step reads settings.json before the quick brown fox jumps.\n");
    page.close();
    QProcess editor;
    editor.setProcessEnvironment(peers.privateHome());
    editor.start(QStringLiteral("mousepad"), {QStringLiteral("--disable-server"), page.fileName()});
    bool ready = false;
    for (QDeadlineTimer deadline(20000); !ready && !deadline.hasExpired();) {
        const auto probe = finish(FocusedField::probe(Accessibility::shared()));
        ready = probe && probe->value && probe->value->size() > 1000;
    }
    if (!ready)
        std::fprintf(stderr, "accessibility_bench: mousepad's text never had the focus\n");
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    editor.kill();
    editor.waitForFinished();
    Shared<Accessibility>::reset();
    return ready ? 0 : 1;
}
