// The caller's cost of one log line: it must never wait for the disk.
#include "core/LocalLog.h"
#include "core/Logger.h"
#include "core/Shared.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

// Keeps the system log out of the figure where asked, to see the local log's share alone.
class NullSystemLog final : public vq::SystemLog {
public:
    bool isEnabled(vq::LogLevel) const override { return false; }
    void write(vq::LogLevel, const QString&, const QString&, const QString&) override { }
};

void BM_LoggerInfo_LocalOnly(benchmark::State& state)
{
    vq::Shared<vq::SystemLog>::install(std::make_shared<NullSystemLog>());
    const vq::Logger log(QStringLiteral("Bench"));
    int i = 0;
    for (auto _ : state)
        log.info("Took a line number ", ++i, " in ", vq::fixed(1.25, 2), " s for ", vq::priv(QStringLiteral("x")));
    vq::LocalLog::flushNow();
    vq::Shared<vq::SystemLog>::install(nullptr);
}
BENCHMARK(BM_LoggerInfo_LocalOnly);

void BM_LoggerInfo_WithSystemLog(benchmark::State& state)
{
    const vq::Logger log(QStringLiteral("Bench"));
    int i = 0;
    for (auto _ : state)
        log.info("Took a line number ", ++i, " in ", vq::fixed(1.25, 2), " s");
    vq::LocalLog::flushNow();
}
BENCHMARK(BM_LoggerInfo_WithSystemLog);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
