#pragma once

#include "audio/AudioUploader.h"
#include "audio/DictationMeta.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "service/NetTrace.h"
#include "style/StyleSettings.h"
#include "support/LogCapture.h"
#include "support/ServiceTest.h"
#include "support/TestSettings.h"

#include <QElapsedTimer>

namespace vq::test {

// A test of streamed takes against the fake service: settings with spoken languages, a fresh
// network trace on the manual clock, a log that records, and uploaders wired to the test's
// client and managers.
class UploadTest : public ServiceTest {
protected:
    UploadTest() { settings.style().setPreferredLanguages({QStringLiteral("en"), QStringLiteral("fr")}); }

    std::unique_ptr<AudioUploader> uploader(QStringList keywords = {}, std::optional<DictationMeta> meta = std::nullopt)
    {
        AudioUploader::Links links{Shared<ServerClient>::pointer(), Shared<NetSessions>::pointer(), trace,
                                   [&style = settings.style()] { return style.preferredLanguages(); }};
        return std::make_unique<AudioUploader>(std::move(links), std::move(keywords), DictationMeta::sliceHeaders(meta),
                                               *clock);
    }

    // `count` bytes of PCM, different for each `seed`.
    static QByteArray pcm(int count, int seed = 1)
    {
        QByteArray bytes(count, Qt::Uninitialized);
        for (int i = 0; i < count; ++i)
            bytes[i] = char((i * 7 + seed * 31) & 0xff);
        return bytes;
    }

    // Moves virtual time in steps, letting loopback traffic run between them (real time only as
    // a guard for the sockets, never as a clock).
    void advanceInSteps(qint64 ms, qint64 step = 250)
    {
        for (qint64 done = 0; done < ms; done += step) {
            clock->advance(std::min(step, ms - done));
            QElapsedTimer real;
            real.start();
            while (real.elapsed() < 15)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }

    QList<RecordedRequest> slices() const { return fake->requests(QStringLiteral("/api/v1/transcribe/chunk")); }
    int deletes() const
    {
        int n = 0;
        for (const auto& r : slices())
            n += r.method == "DELETE";
        return n;
    }
    // Waits (a real-time guard for loopback traffic) until `n` chunk-route requests arrived.
    bool waitForSlices(int n, int realMs = 5000) const
    {
        QElapsedTimer real;
        real.start();
        while (slices().size() < n && real.elapsed() < realMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        return slices().size() >= n;
    }

    std::shared_ptr<NetTrace> trace = std::make_shared<NetTrace>(*clock, [] { return NetworkPath{}; });
    std::shared_ptr<RecordingSystemLog> log = std::make_shared<RecordingSystemLog>();

private:
    ScopedShared<Defaults> m_defaults{std::make_shared<Defaults>()};

protected:
    TestSettings settings{*m_defaults}; // installed as the shared preferences

private:
    ScopedShared<NetTrace> m_trace{trace};
    ScopedShared<SystemLog> m_log{log};
};

} // namespace vq::test
