// A 12 s take streamed to the standalone fake service, as an end-to-end run sees it in the fake's
// log: two 5 s slices of one upload, then the transcription naming the stream with the tail, and
// a stream assembled from them that is exactly the take's PCM.
#include "audio/Transcription.h"
#include "core/Clock.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "delivery/StreamedAttempt.h"
#include "fakes/FakeTokenSource.h"
#include "service/NetSessions.h"
#include "service/NetTrace.h"
#include "service/ServerClient.h"
#include "style/StyleSettings.h"
#include "support/TestSettings.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// Runs the event loop in real time until the task ends, since the fake service is a separate
// process and no manual clock can drive it. After 20 s it throws, so a stuck request fails the
// test instead of hanging it.
template <class T>
T await(QCoro::Task<T> task)
{
    QDeadlineTimer deadline(20'000);
    while (!task.isReady() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    if (!task.isReady())
        throw std::runtime_error("the task did not finish");
    return QCoro::waitFor(task);
}

// The handle picks the road. With one, the request names the stream and carries the tail; without
// one, the tail is left empty and the request is marked fresh. The same fact is returned in the
// answer, so the test can tell which road won.
QCoro::Task<ServiceResult<RoadAnswer>> transcribe(QByteArray wav, QByteArray tail, std::optional<AudioUploadHandle> h,
                                                  CancelToken token)
{
    TranscriptionRequest r;
    r.wav = std::move(wav);
    r.meta = DictationMeta{};
    r.upload = h;
    r.tail = h ? tail : QByteArray();
    r.fresh = !h;
    const bool streamed = h.has_value();
    auto answer = co_await TranscriptionApi::transcribe(ServerClient::shared(), std::move(r), std::move(token));
    if (!answer)
        co_return std::move(answer).error();
    co_return RoadAnswer{*answer, streamed};
}

// The client and its neighbours against the stand-in, once it listens.
struct Installed {
    // Members are built top to bottom and destroyed in reverse. The settings need the defaults
    // above them, and the client comes last so that it is the first to go.
    ScopedShared<TokenSource> tokens{std::make_shared<test::FakeTokenSource>(QStringLiteral("acceptance-token"))};
    ScopedShared<Defaults> defaults{std::make_shared<Defaults>()};
    test::TestSettings settings{*defaults};
    ScopedShared<NetTrace> trace{std::make_shared<NetTrace>(Clock::shared(), [] { return NetworkPath{}; })};
    ScopedShared<NetSessions> sessions{std::make_shared<NetSessions>()};
    ScopedShared<ServerClient> client{std::make_shared<ServerClient>()};
};

// Starts the fake service as a child process for each test and points the client at it. The only
// view of what the service received is the request log it writes.
class StreamAcceptanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        logPath = dir.filePath(QStringLiteral("requests.jsonl"));
        // Port 0 lets the system pick a free port, so the real address is known only from the line
        // the service prints.
        process.start(QStringLiteral(VQ_FAKESERVICE_PATH),
                      {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--log"), logPath});
        ASSERT_TRUE(process.waitForStarted(5000) && process.waitForReadyRead(10000));
        const QByteArray line = process.readLine().trimmed();
        ASSERT_TRUE(line.startsWith("listening on ")) << line.toStdString();
        // The prefix "listening on " is 13 characters long; the rest is the origin. It is set
        // before the client is created below.
        qputenv("VOXQUILL_SERVICE_ORIGIN", line.mid(13));
        installed.emplace();
        installed->settings.style().setPreferredLanguages({QStringLiteral("en")});
    }
    void TearDown() override
    {
        // The client and its sessions go first, while the service is still running to take their
        // closing connections.
        installed.reset();
        process.terminate();
        process.waitForFinished(5000);
    }

    // The log holds one JSON object per line. Blank lines are skipped, and a log that cannot be
    // opened gives an empty list, which the size check in the test then turns into a failure.
    QList<QJsonObject> logLines() const
    {
        QFile file(logPath);
        QList<QJsonObject> lines;
        if (!file.open(QIODevice::ReadOnly))
            return lines;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.trimmed().isEmpty())
                lines.append(QJsonDocument::fromJson(line).object());
        }
        return lines;
    }

    QTemporaryDir dir;
    QString logPath;
    QProcess process;
    // Optional because it can be built only in SetUp, once the service has told its origin.
    std::optional<Installed> installed;
};

TEST_F(StreamAcceptanceTest, ATwelveSecondTakeArrivesAsTwoSlicesAndTheTail)
{
    // 12 s of 16 kHz mono 16-bit PCM: a 5 s slice is 160,000 bytes; 64,000 bytes are left for the tail.
    QByteArray pcm(12 * 32'000, Qt::Uninitialized);
    // The second term keeps the slices distinct. i * 131 alone repeats every 256 bytes, and a
    // slice of 160,000 bytes is exactly 625 such periods, so both slices would be identical and
    // swapping them would not change the hash.
    for (int i = 0; i < pcm.size(); ++i)
        pcm[i] = char((i * 131 + i / 977) & 0xff);
    // 4 + 40 bytes stand in for a 44-byte header; the checks below look only at the PCM.
    const QByteArray wav = QByteArray("RIFF") + QByteArray(40, '\0') + pcm;

    AudioUploader::Links links{Shared<ServerClient>::pointer(), Shared<NetSessions>::pointer(),
                               Shared<NetTrace>::pointer(),
                               [&style = installed->settings.style()] { return style.preferredLanguages(); }};
    AudioUploader uploader(links, {QStringLiteral("Voxquill")}, DictationMeta::sliceHeaders(DictationMeta{}));
    uploader.send(pcm.mid(0, 160'000));
    uploader.send(pcm.mid(160'000, 160'000));
    // 384,000 bytes less two slices of 160,000 leaves 64,000.
    const QByteArray tail = pcm.mid(320'000);
    StreamHedge::Sender<AudioUploadHandle, RoadAnswer> send = [wav, tail](std::optional<AudioUploadHandle> h,
                                                                          CancelToken t) {
        return transcribe(wav, tail, std::move(h), std::move(t));
    };
    // No clock is passed here, unlike in the fixture tests on virtual time, so the race runs on
    // its default one.
    const auto answer = await(raceStream(uploader, send));
    ASSERT_TRUE(answer.ok()) << answer.error().message.toStdString();
    EXPECT_TRUE(answer->streamed);

    const auto lines = logLines();
    // Exactly three requests also shows that no rescue with the whole recording was sent.
    ASSERT_EQ(lines.size(), 3);
    for (int i = 0; i < 2; ++i) {
        const QJsonObject slice = lines[i];
        const QJsonObject headers = slice.value(QStringLiteral("headers")).toObject();
        EXPECT_EQ(slice.value(QStringLiteral("path")), QStringLiteral("/api/v1/transcribe/chunk"));
        EXPECT_EQ(slice.value(QStringLiteral("bodyBytes")), 160'000);
        EXPECT_EQ(headers.value(QStringLiteral("X-Upload-Id")), uploader.id());
        EXPECT_EQ(headers.value(QStringLiteral("X-Chunk-Index")), QString::number(i));
    }
    const QJsonObject final = lines[2];
    EXPECT_EQ(final.value(QStringLiteral("path")), QStringLiteral("/api/v1/transcribe"));
    const QJsonArray parts = final.value(QStringLiteral("parts")).toArray();
    // The streamed request must not carry the recording as well, hence the check that no file part
    // is there.
    EXPECT_TRUE(parts.contains(QStringLiteral("uploadId")) && parts.contains(QStringLiteral("chunks")) &&
                parts.contains(QStringLiteral("tail")) && !parts.contains(QStringLiteral("file")));
    EXPECT_EQ(final.value(QStringLiteral("tailBytes")), 64'000);
    EXPECT_EQ(final.value(QStringLiteral("streamBytes")), pcm.size());
    // The length alone (320,000 + 64,000) would miss slices joined in the wrong order; the hash
    // catches that.
    EXPECT_EQ(final.value(QStringLiteral("streamSha256")).toString(),
              QString::fromLatin1(QCryptographicHash::hash(pcm, QCryptographicHash::Sha256).toHex()));
}

} // namespace
