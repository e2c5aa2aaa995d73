// The records an earlier process leaves for the next launch, one chosen by the first byte: a hang
// or exception breadcrumb and a crash record, reported as the launch reports them (every one is
// sent once and then gone), and the ducked-volume note, read back as the launch puts a lowered
// volume back.

#include "FuzzSupport.h"
#include "audio/AudioDucking.h"
#include "diagnostics/Diagnostics.h"
#include "platform/OutputVolume.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <cmath>

using namespace vq;

namespace {

// An output that is still at the ducked level, so a note that reads goes on to set the volume.
class LoweredOutput final : public OutputVolume {
public:
    std::optional<QString> defaultOutput() override { return QStringLiteral("sink"); }
    std::optional<ChannelVolumes> volume(const QString&) override
    {
        return ChannelVolumes{{AudioDucking::kDuckedLevel, AudioDucking::kDuckedLevel}};
    }
    bool setVolume(const QString&, const ChannelVolumes& volume) override
    {
        for (const double channel : volume.channels) {
            if (!std::isfinite(channel) || channel < 0)
                fuzz::fail("a volume note set a volume that is no volume");
        }
        return true;
    }
};

struct Scene {
    QString breadcrumbs;
    QString crashes;
    QString crumb;
    QList<QByteArray> sent;
    std::unique_ptr<Diagnostics> diagnostics;
    LoweredOutput output;
    std::unique_ptr<AudioDucking> ducking;
};

QCoro::Task<ServiceResult<void>> keep(Scene* scene, QByteArray body)
{
    scene->sent.append(std::move(body));
    co_return ServiceResult<void>();
}

Scene& scene()
{
    static Scene s;
    static const bool made = [] {
        const QString root = fuzz::setUp().path();
        s.breadcrumbs = root + QStringLiteral("/hangs");
        s.crashes = root + QStringLiteral("/crashes");
        s.crumb = root + QStringLiteral("/ducked-volume.json");
        Diagnostics::Links links;
        links.post = [](QByteArray body) { return keep(&s, std::move(body)); };
        links.breadcrumbFolder = s.breadcrumbs;
        links.crashFolder = s.crashes;
        s.diagnostics = std::make_unique<Diagnostics>(std::move(links));
        s.ducking = std::make_unique<AudioDucking>(s.output, s.crumb, Clock::shared(), [](int) {});
        return true;
    }();
    (void)made;
    return s;
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fuzz::fail("could not write the scratch file");
}

void report(Scene& s, const QString& folder, const QString& name, const QByteArray& bytes)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    put(folder + QLatin1Char('/') + name, bytes);
    s.sent.clear();
    QCoro::waitFor(s.diagnostics->reportPendingHangs());
    if (QFileInfo::exists(folder + QLatin1Char('/') + name))
        fuzz::fail("a record outlived its report", bytes);
    if (s.sent.size() > 1)
        fuzz::fail("one record was reported more than once", bytes);
    for (const QByteArray& body : s.sent) {
        if (!QJsonDocument::fromJson(body).isObject())
            fuzz::fail("a report is not a JSON object", bytes);
    }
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
    const fuzz::Choice in = fuzz::choose(data, size, 3);
    switch (in.which) {
    case 0: report(s, s.breadcrumbs, QStringLiteral("hang-1.json"), in.body); break;
    case 1: report(s, s.crashes, QStringLiteral("crash-1-1.record"), in.body); break;
    case 2:
        put(s.crumb, in.body);
        s.ducking->recover();
        s.ducking->sync();
        QFile::remove(s.crumb);
        break;
    }
    return 0;
}
