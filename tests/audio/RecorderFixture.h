#pragma once

#include "audio/AudioRecorder.h"
#include "core/Defaults.h"
#include "core/LocalLog.h"
#include "core/Shared.h"
#include "core/Task.h"
#include "fakes/FakeAudio.h"
#include "service/ServerFlags.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

#include <QCoreApplication>
#include <QtEndian>

#include <cmath>
#include <cstdlib>

namespace vq::test {

// A recorder over fake routes and devices, on the manual clock, with its log lines kept.
// Devices: index 0 "mic.builtin" (the default input; a sound server's index 0 is a real device),
// 1 "mic.usb", 2 "mic.display".
class RecorderTest : public ClockTest {
protected:
    RecorderTest()
    {
        qunsetenv("VOXQUILL_FORCE_ENGINE");
        qunsetenv("VOXQUILL_FORCE_QUEUE");
        devices.add(0, QStringLiteral("mic.builtin"), QStringLiteral("Built-in Microphone"));
        devices.add(1, QStringLiteral("mic.usb"), QStringLiteral("USB Microphone"));
        devices.add(2, QStringLiteral("mic.display"), QStringLiteral("Display Microphone"));
        devices.setDefaultInput(0);
        devices.setDefaultOutput(OutputDescription{QStringLiteral("Speakers"), 48000});
        recorder = makeRecorder(capture);
    }
    // A recorder over `routes` and the fixture's devices, reporting to `reportTo` (else the
    // fixture's diagnostics) and following the advanced-diagnostics flag in the shared preferences.
    std::unique_ptr<AudioRecorder> makeRecorder(AudioCapture& routes, Diagnostics* reportTo = nullptr)
    {
        return std::make_unique<AudioRecorder>(routes, devices, reportTo ? *reportTo : *diagnostics,
                                               [] { return ServerFlags(Defaults::shared()).advancedDiagnostics(); });
    }
    ~RecorderTest() override
    {
        recorder.reset();
        QCoreApplication::processEvents();
        qunsetenv("VOXQUILL_FORCE_ENGINE");
        qunsetenv("VOXQUILL_FORCE_QUEUE");
    }

    std::optional<RecorderError> start(AudioRecorder::Ladder ladder)
    {
        return QCoro::waitFor(recorder->start(std::move(ladder)));
    }
    // Starts without waiting: `outcome` is set when the start answers.
    QCoro::Task<void> startInto(std::optional<std::optional<RecorderError>>& outcome, AudioRecorder::Ladder ladder)
    {
        outcome = co_await recorder->start(std::move(ladder));
    }
    AudioRecorder::Take stop() { return QCoro::waitFor(recorder->stopWithPeak()); }

    // The recorder's log lines so far, in order.
    QStringList lines()
    {
        recorder->waitForQueue();
        QStringList texts;
        for (const auto& entry : log->entries())
            if (entry.category == QLatin1String("AudioRecorder"))
                texts << entry.text;
        return texts;
    }
    QStringList linesContaining(const QString& needle) { return lines().filter(needle); }

    static QByteArray constantPCM(qint16 value, qsizetype samples)
    {
        QByteArray pcm(samples * 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < samples; ++i)
            qToLittleEndian<qint16>(value, pcm.data() + i * 2);
        return pcm;
    }

    static void setEnv(const char* name, const char* value)
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }

    static const inline QString kBuiltin = QStringLiteral("mic.builtin");
    static const inline QString kUsb = QStringLiteral("mic.usb");
    static const inline QString kDisplay = QStringLiteral("mic.display");

    std::shared_ptr<RecordingSystemLog> log = std::make_shared<RecordingSystemLog>();
    std::shared_ptr<RecordingDiagnostics> diagnostics = std::make_shared<RecordingDiagnostics>();
    ScopedShared<SystemLog> logScope{log};
    ScopedShared<Defaults> defaultsScope{std::make_shared<Defaults>()};
    ScopedShared<Diagnostics> diagnosticsScope{diagnostics};
    FakeAudioDevices devices;
    FakeAudioCapture capture{devices};
    std::unique_ptr<AudioRecorder> recorder;
};

} // namespace vq::test
