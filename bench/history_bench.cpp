// Filing one take into an account's history as delivery does it on the main thread before the
// paste: the store is started (its history loaded) beforehand, as in the running application;
// the insert and the save of the whole file are timed. Beside it, a start and a filing together,
// and the floors: the same bytes read and written back atomically, flushed to the disk before
// returning (as before) and left to flush later (as filing now does). Run at several history
// sizes: the cost must grow no worse than linearly.
#include "HistoryOf.h"
#include "coach/pages/CoachTips.h"
#include "core/Clock.h"
#include "core/Files.h"
#include "history/AudioPreview.h"
#include "history/HistoryList.h"
#include "history/HistoryRetry.h"
#include "history/HistoryStore.h"
#include "platform/AudioPlayer.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString kAccount = QStringLiteral("bench-account");

struct Bed {
    QTemporaryDir dir;
    QString root = dir.path() + QStringLiteral("/Voxquill");
    QString accountDir = root + QStringLiteral("/accounts/") + vq::HistoryStore::folderName(kAccount);
    QString historyPath = accountDir + QStringLiteral("/history.json");
    QByteArray seeded;

    explicit Bed(int count) : seeded(vq::bench::historyOf(count))
    {
        reset();
        vq::HistoryTotals totals; // present: no statistics request
        (void)vq::Files::writeAtomically(accountDir + QStringLiteral("/totals.json"),
                                         QJsonDocument(totals.toJson()).toJson(QJsonDocument::Compact));
    }
    void reset() { (void)vq::Files::writeAtomically(historyPath, seeded); }
};

void BM_FileTake(benchmark::State& state)
{
    Bed bed(int(state.range(0)));
    vq::HistoryStore::Links links;
    links.archiveRecordings = [] { return false; };
    const QByteArray wav(44 + 32000, '\0');
    for (auto _ : state) {
        state.PauseTiming();
        bed.reset(); // the same size for every round
        auto store = std::make_unique<vq::HistoryStore>(bed.root, links);
        store->activate(kAccount);
        state.ResumeTiming();
        store->record({QStringLiteral("One more take, filed.")}, wav, 1.0, QStringLiteral("org.xfce.mousepad"), false);
        state.PauseTiming();
        store.reset(); // waits for its writer
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void BM_StartAndFileTake(benchmark::State& state)
{
    Bed bed(int(state.range(0)));
    vq::HistoryStore::Links links;
    links.archiveRecordings = [] { return false; };
    const QByteArray wav(44 + 32000, '\0');
    for (auto _ : state) {
        vq::HistoryStore store(bed.root, links);
        store.activate(kAccount);
        store.record({QStringLiteral("One more take, filed.")}, wav, 1.0, QStringLiteral("org.xfce.mousepad"), false);
        state.PauseTiming();
        bed.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StartAndFileTake)->Arg(500)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_FileTake)
    ->Arg(125)
    ->Arg(250)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Complexity();

// A player that never plays: the list only asks what plays.
class SilentPlayer : public vq::AudioPlayer {
public:
    vq::Result<void, Error> play(const QString&) override { return Error::noOutput; }
    void stop() override { }
};

// The same filing with the models that follow the history, as the running application keeps
// them whether or not a window shows them: the home page's list of takes and the coach's tips.
void BM_FileTakeWithItsLists(benchmark::State& state)
{
    Bed bed(int(state.range(0)));
    vq::HistoryStore::Links links;
    links.archiveRecordings = [] { return false; };
    const QByteArray wav(44 + 32000, '\0');
    SilentPlayer player;
    vq::AudioPreview preview(player);
    for (auto _ : state) {
        state.PauseTiming();
        bed.reset();
        auto store = std::make_unique<vq::HistoryStore>(bed.root, links);
        store->activate(kAccount);
        vq::HistoryRetry retry(*store, {});
        vq::HistoryList list(*store, retry, preview, {});
        vq::CoachTips tips(store.get(), {});
        state.ResumeTiming();
        store->record({QStringLiteral("One more take, filed.")}, wav, 1.0, QStringLiteral("org.xfce.mousepad"), false);
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FileTakeWithItsLists)
    ->Arg(125)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Complexity();

// The floor: the same file read and written back atomically, without decoding or encoding.
void BM_Floor_ReadAndRewrite(benchmark::State& state)
{
    Bed bed(int(state.range(0)));
    for (auto _ : state) {
        const QByteArray bytes = vq::Files::readAll(bed.historyPath).valueOr(QByteArray());
        (void)vq::Files::writeAtomically(bed.historyPath, bytes);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Floor_ReadAndRewrite)
    ->Arg(125)
    ->Arg(250)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Complexity();

void BM_Floor_ReadAndRewriteUnflushed(benchmark::State& state)
{
    Bed bed(int(state.range(0)));
    for (auto _ : state) {
        const QByteArray bytes = vq::Files::readAll(bed.historyPath).valueOr(QByteArray());
        (void)vq::Files::writeAtomicallyUnflushed(bed.historyPath, bytes);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Floor_ReadAndRewriteUnflushed)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
