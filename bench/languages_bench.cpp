// The languages step searches the spoken-language table at every keystroke; the table itself is
// built once, on first use.
#include "style/DictationLanguage.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

// Times three costs apart: building the spoken-language table, one search in a table already
// built, and sorting the dictation languages. Each is registered with the benchmark library at
// static initialisation, and main then runs those the command line selects.
void BM_SpokenLanguagesTableBuild(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(vq::SpokenLanguages::Table(QStringLiteral("en")));
}
BENCHMARK(BM_SpokenLanguagesTableBuild)->Unit(benchmark::kMillisecond);

void BM_SpokenLanguagesSearchKeystroke(benchmark::State& state)
{
    // Built before the timed loop, so the figure holds searches alone.
    const vq::SpokenLanguages::Table table(QStringLiteral("en"));
    const QString queries[] = {QStringLiteral("p"), QStringLiteral("po"), QStringLiteral("portu"),
                               QStringLiteral("Português")};
    size_t i = 0;
    // The four queries take turns (i = 4 searches "p" again), so the time reported is their
    // average, not that of one query.
    for (auto _ : state)
        benchmark::DoNotOptimize(table.search(queries[i++ % std::size(queries)]));
}
BENCHMARK(BM_SpokenLanguagesSearchKeystroke)->Unit(benchmark::kMicrosecond);

void BM_DictationLanguagesSorted(benchmark::State& state)
{
    // DoNotOptimize keeps the compiler from dropping a result nobody reads.
    for (auto _ : state)
        benchmark::DoNotOptimize(vq::DictationLanguage::sorted(QStringLiteral("fr")));
}
BENCHMARK(BM_DictationLanguagesSorted)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Must come before the run: it reads the benchmark flags, such as the filter, out of argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
