// vqprobe: a developer's probe of the platform layer.
//
//   vqprobe record --seconds N --out file.wav [--route queue|engine] [--device UID]
//   vqprobe session store <token> <user-id> | refresh | sign-out    (see SessionProbe.cpp)
//   vqprobe mics | duck --hold N                                     (see AudioProbe.cpp)
//   vqprobe front [--once]                                           (see FrontProbe.cpp)
//   vqprobe field [--after SECONDS] [--pid PID]                      (see FieldProbe.cpp)
//   vqprobe paste "TEXT" [--after SECONDS]                           (see PasteProbe.cpp)
//   vqprobe update --root DIR --feed URL --key BASE64 [--running V]  (see UpdateProbe.cpp)
//   vqprobe install-user TARBALL                                     (see UpdateProbe.cpp)
//   vqprobe redact TEXT                                              (see RedactProbe.cpp)
//
// Records N seconds from the default microphone (or the one named) through the recorder, writes
// the WAV and prints what it measured. --route forces one capture route (through the
// recorder's own VOXQUILL_FORCE_QUEUE / VOXQUILL_FORCE_ENGINE switches).
#include "audio/AudioRecorder.h"
#include "core/Task.h"
#include "diagnostics/Diagnostics.h"
#include "platform/Accessibility.h"
#include "shell/LiveAppServices.h"
#include "shell/LiveComposition.h"
#include "shell/LiveInstances.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <atomic>
#include <cstdio>
#include <cstdlib>

using namespace vq;

namespace {

QCoro::Task<int> record(double seconds, QString out, std::optional<QString> device)
{
    // The probe reports nothing to the service.
    Diagnostics diagnostics{Diagnostics::Links{}};
    const auto made = LiveAppServices::makeAudioRecorder(diagnostics);
    AudioRecorder& recorder = *made;
    QElapsedTimer sinceStart;
    std::atomic<qint64> firstBufferNs{-1};
    recorder.setOnLevel([&](float, float) {
        qint64 none = -1;
        firstBufferNs.compare_exchange_strong(none, sinceStart.nsecsElapsed());
    });
    AudioRecorder::Ladder ladder;
    ladder.append(device);
    sinceStart.start();
    if (const auto error = co_await recorder.start(ladder)) {
        std::fprintf(stderr, "vqprobe: recording did not start: %s\n", qPrintable(error->localizedDescription()));
        co_return 1;
    }
    const double startMs = double(sinceStart.nsecsElapsed()) / 1e6;
    co_await vq::sleep(qint64(seconds * 1000.0));
    const auto take = co_await recorder.stopWithPeak();
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(take.wav) != take.wav.size()) {
        std::fprintf(stderr, "vqprobe: cannot write %s\n", qPrintable(out));
        co_return 1;
    }
    const qint64 pcm = take.wav.size() - 44;
    std::printf("wrote %s: %lld PCM bytes, %.3f s of 16 kHz mono, peak RMS %.4f\n", qPrintable(out),
                static_cast<long long>(pcm), double(pcm) / 32000.0, double(take.peak));
    std::printf("input %s; start answered after %.1f ms, first buffer after %.1f ms\n",
                qPrintable(recorder.inputName().value_or(QStringLiteral("(unnamed)"))), startMs,
                double(firstBufferNs.load()) / 1e6);
    co_return 0;
}

} // namespace

namespace vq::probe {
int session(LiveComposition& composition, const QStringList& args);
int front(const QStringList& args);
int mics();
int duck(double seconds);
int field(const QStringList& args);
int brief(const QStringList& args);
int redact(const QStringList& args);
int paste(int argc, char** argv);
int update(const QStringList& args);
int installUser(const QStringList& args);
} // namespace vq::probe

int main(int argc, char** argv)
{
    Accessibility::prepareProcess();
    // The clipboard needs the display: this one makes its own application object.
    if (argc > 1 && qstrcmp(argv[1], "paste") == 0)
        return probe::paste(argc, argv);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vqprobe"));
    // The service client and the stores as the application wires them (the session store's
    // sign-in and sign-out reach them; the probes read the settings).
    LiveComposition composition;
    LiveInstances::installServices();
    LiveInstances::installStores(composition);
    // Sub-commands with options of their own read their arguments themselves.
    if (app.arguments().value(1) == QLatin1String("field"))
        return probe::field(app.arguments().mid(2));
    if (app.arguments().value(1) == QLatin1String("update"))
        return probe::update(app.arguments().mid(2));
    if (app.arguments().value(1) == QLatin1String("install-user"))
        return probe::installUser(app.arguments().mid(2));
    if (app.arguments().value(1) == QLatin1String("brief"))
        return probe::brief(app.arguments().mid(2));
    if (app.arguments().value(1) == QLatin1String("redact"))
        return probe::redact(app.arguments().mid(2));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Probes Voxquill's platform layer."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("record, front, or session store|refresh|sign-out"));
    parser.addOption(
        {QStringLiteral("seconds"), QStringLiteral("How long to record."), QStringLiteral("N"), QStringLiteral("3")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("The WAV file to write."), QStringLiteral("file"),
                      QStringLiteral("vqprobe.wav")});
    parser.addOption({QStringLiteral("route"), QStringLiteral("queue or engine (default: the recorder's own order)."),
                      QStringLiteral("route")});
    parser.addOption({QStringLiteral("device"),
                      QStringLiteral("The identifier of the microphone (default: the system's)."),
                      QStringLiteral("uid")});
    parser.addOption({QStringLiteral("once"), QStringLiteral("front: print once and end.")});
    parser.addOption({QStringLiteral("hold"), QStringLiteral("duck: seconds to keep the output lowered."),
                      QStringLiteral("N"), QStringLiteral("5")});
    parser.process(app);
    if (parser.positionalArguments().value(0) == QLatin1String("mics"))
        return probe::mics();
    if (parser.positionalArguments().value(0) == QLatin1String("duck"))
        return probe::duck(parser.value(QStringLiteral("hold")).toDouble());
    if (parser.positionalArguments().value(0) == QLatin1String("front"))
        return probe::front(parser.isSet(QStringLiteral("once")) ? QStringList{QStringLiteral("--once")}
                                                                 : QStringList{});
    if (parser.positionalArguments().value(0) == QLatin1String("session"))
        return probe::session(composition, parser.positionalArguments().mid(1));
    if (parser.positionalArguments() != QStringList{QStringLiteral("record")})
        parser.showHelp(2);
    bool ok = false;
    const double seconds = parser.value(QStringLiteral("seconds")).toDouble(&ok);
    if (!ok || seconds <= 0 || seconds > 3600) {
        std::fprintf(stderr, "vqprobe: --seconds wants a number of seconds\n");
        return 2;
    }
    const QString route = parser.value(QStringLiteral("route"));
    if (route == QLatin1String("queue"))
        setenv("VOXQUILL_FORCE_QUEUE", "1", 1);
    else if (route == QLatin1String("engine"))
        setenv("VOXQUILL_FORCE_ENGINE", "1", 1);
    else if (!route.isEmpty()) {
        std::fprintf(stderr, "vqprobe: --route is queue or engine\n");
        return 2;
    }
    std::optional<QString> device;
    if (parser.isSet(QStringLiteral("device")))
        device = parser.value(QStringLiteral("device"));

    int code = 1;
    auto run = [&]() -> QCoro::Task<void> {
        code = co_await record(seconds, parser.value(QStringLiteral("out")), device);
        QCoreApplication::exit(code);
    };
    auto task = run();
    if (!task.isReady())
        QCoreApplication::exec();
    return code;
}
