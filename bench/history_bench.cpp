// Filing one take into an account's history: a start of the store (load and decode the history),
// the insert and the atomic save of the whole file, beside a floor that only reads and rewrites
// the same bytes. Run at several history sizes: the cost must grow no worse than linearly.
#include "core/Clock.h"
#include "core/Files.h"
#include "history/HistoryStore.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {

const QString kAccount = QStringLiteral("bench-account");

// A history of `count` entries as takes leave it: text, raw text, an application, some coached.
QByteArray historyOf(int count)
{
    QJsonArray array;
    const QDateTime start = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < count; ++i) {
        vq::HistoryEntry e;
        e.id = QUuid::createUuid();
        e.text = QStringLiteral(
                     "This is take number %1, a sentence or two of ordinary dictated text that runs on for a "
                     "while, as most takes do when somebody writes an email.")
                     .arg(i);
        e.rawText = e.text.toLower();
        e.createdAt = start.addSecs(-60 * i);
        e.duration = 6.5;
        e.appId = QStringLiteral("org.mozilla.thunderbird");
        if (i % 3 == 0) {
            e.tip = vq::CoachTip{vq::CoachTipKind::grammar,
                                 4,
                                 QStringLiteral("he go"),
                                 QStringLiteral("he goes"),
                                 QStringLiteral("Third person"),
                                 QStringLiteral("Add an s after he, she or it."),
                                 {QStringLiteral("he went")},
                                 vq::BriefForm::swap,
                                 std::nullopt};
            vq::CoachAside aside;
            aside.before = QStringLiteral("very big");
            aside.after = QStringLiteral("huge");
            e.also = {aside};
        }
        array.append(e.toJson());
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

struct Bed {
    QTemporaryDir dir;
    QString root = dir.path() + QStringLiteral("/Voxquill");
    QString accountDir = root + QStringLiteral("/accounts/") + vq::HistoryStore::folderName(kAccount);
    QString historyPath = accountDir + QStringLiteral("/history.json");
    QByteArray seeded;

    explicit Bed(int count) : seeded(historyOf(count))
    {
        reset();
        vq::HistoryTotals totals; // present: no statistics request
        vq::Files::writeAtomically(accountDir + QStringLiteral("/totals.json"),
                                   QJsonDocument(totals.toJson()).toJson(QJsonDocument::Compact));
    }
    void reset() { vq::Files::writeAtomically(historyPath, seeded); }
};

void BM_FileTake(benchmark::State& state)
{
    Bed bed(int(state.range(0)));
    vq::HistoryStore::Links links;
    links.now = [] { return vq::Clock::shared().now(); };
    links.archiveRecordings = [] { return false; };
    const QByteArray wav(44 + 32000, '\0');
    for (auto _ : state) {
        vq::HistoryStore store(bed.root, links);
        store.activate(kAccount);
        store.record({QStringLiteral("One more take, filed.")}, wav, 1.0, QStringLiteral("org.xfce.mousepad"), false);
        state.PauseTiming();
        bed.reset(); // the same size for every round
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FileTake)
    ->Arg(125)
    ->Arg(250)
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
        QByteArray bytes;
        vq::Files::readAll(bed.historyPath, bytes);
        vq::Files::writeAtomically(bed.historyPath, bytes);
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

} // namespace

BENCHMARK_MAIN();
