// The history's files as the store loads them when an account becomes active: the first byte
// chooses whether the rest is the account's history.json or its totals.json. Every entry and the
// totals that loaded must come back the same through their encoders.

#include "FuzzSupport.h"
#include "core/Files.h"
#include "history/HistoryStore.h"

#include <QDir>
#include <QFile>

using namespace vq;

namespace {

const QString kAccount = QStringLiteral("fuzz-account");

struct Scene {
    QString folder;
    std::unique_ptr<HistoryStore> store;
};

Scene& scene()
{
    static Scene s = [] {
        const QString root = fuzz::setUp().path() + QStringLiteral("/history");
        HistoryStore::Links links;
        // An unreadable file is only dropped here; the fuzzer keeps the input.
        links.moveAside = [](const QString& path) -> std::optional<QString> {
            QFile::remove(path);
            QDir(path).removeRecursively();
            return path;
        };
        links.flush = [](const QString&) { return Result<void, Files::Error>(); };
        Scene made;
        made.folder = root + QStringLiteral("/accounts/") + HistoryStore::folderName(kAccount);
        static ManualClock fixed(QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC));
        made.store = std::make_unique<HistoryStore>(root, std::move(links), fixed);
        return made;
    }();
    return s;
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fuzz::fail("could not write the scratch file");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    scene();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Scene& s = scene();
    const fuzz::Choice in = fuzz::choose(data, size, 2);
    QDir(s.folder).removeRecursively();
    QDir().mkpath(s.folder);
    put(s.folder + (in.which == 0 ? QStringLiteral("/history.json") : QStringLiteral("/totals.json")), in.body);

    s.store->activate(kAccount);
    for (const HistoryEntry& entry : s.store->entries())
        fuzz::expectRoundTrip(entry);
    fuzz::expectRoundTrip(s.store->totals());
    s.store->deactivate();
    return 0;
}
