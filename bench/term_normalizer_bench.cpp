// Delivery normalises every transcript with the whole dictionary on the main thread before the
// paste: one take, 2,000 characters, against 1,000 terms with three heard forms each. The floor is
// one pass of the same word breaking over the transcript, with no dictionary; the normaliser is
// built once per change of the dictionary, not per take.
#include "DictionaryOf.h"
#include "dictionary/TermNormalizer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

QList<vq::TermNormalizer::Entry> dictionary()
{
    QList<vq::TermNormalizer::Entry> entries;
    for (const vq::bench::MadeUpTerm& t : vq::bench::madeUpDictionary(1000))
        entries.append({t.term, t.heardAs, false, true});
    return entries;
}

QString transcript()
{
    QString text;
    for (int i = 0; text.size() < 2000; ++i)
        text += vq::bench::madeUpWord(i * 13) + (i % 9 == 8 ? QStringLiteral(". ") : QStringLiteral(" "));
    return text.left(2000);
}

void BM_NormalizeTake(benchmark::State& state)
{
    const vq::TermNormalizer normalizer(dictionary());
    const QString text = transcript();
    for (auto _ : state)
        benchmark::DoNotOptimize(normalizer.apply(text));
}
BENCHMARK(BM_NormalizeTake)->Unit(benchmark::kMicrosecond);

void BM_WordBreakingFloor(benchmark::State& state)
{
    const QString text = transcript();
    for (auto _ : state) {
        const QList<uint> ucs4 = text.toUcs4();
        const std::u32string scalars(ucs4.begin(), ucs4.end());
        benchmark::DoNotOptimize(vq::TermNormalizer::wordRanges(scalars));
    }
}
BENCHMARK(BM_WordBreakingFloor)->Unit(benchmark::kMicrosecond);

void BM_BuildNormalizer(benchmark::State& state)
{
    const QList<vq::TermNormalizer::Entry> entries = dictionary();
    for (auto _ : state)
        benchmark::DoNotOptimize(vq::TermNormalizer(entries));
}
BENCHMARK(BM_BuildNormalizer)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
