#pragma once

// What the benchmarks against the fake service share: synthetic takes, the comparison of two
// ways of doing one thing in one run, and a main that puts the fake service in place.

#include "core/Defaults.h"
#include "core/Shared.h"
#include "fakes/FakeTokenSource.h"
#include "service/NetSessions.h"
#include "service/NetTrace.h"
#include "service/ServerClient.h"
#include "support/FakeService.h"
#include "support/TestSettings.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <chrono>
#include <functional>
#include <string>

namespace vq::bench {

// `seconds` of 16 kHz mono 16-bit PCM (a quiet saw tooth).
inline QByteArray pcm(int seconds)
{
    QByteArray bytes(seconds * 32'000, Qt::Uninitialized);
    for (int i = 0; i < bytes.size() / 2; ++i) {
        const qint16 sample = qint16((i * 37) % 2000 - 1000);
        bytes[2 * i] = char(sample & 0xff);
        bytes[2 * i + 1] = char((sample >> 8) & 0xff);
    }
    return bytes;
}

// The PCM behind a 44-byte WAV header.
inline QByteArray wavOf(const QByteArray& pcm)
{
    QByteArray wav("RIFF");
    auto le32 = [&](qint32 v) {
        for (int i = 0; i < 4; ++i)
            wav.append(char((v >> (8 * i)) & 0xff));
    };
    auto le16 = [&](qint16 v) { wav.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); };
    le32(36 + qint32(pcm.size()));
    wav.append("WAVEfmt ");
    le32(16);
    le16(1);
    le16(1);
    le32(16000);
    le32(32000);
    le16(2);
    le16(16);
    wav.append("data");
    le32(qint32(pcm.size()));
    return wav + pcm;
}

template <class T>
T await(QCoro::Task<T> task)
{
    while (!task.isReady())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return QCoro::waitFor(task);
}

using Duration = std::chrono::steady_clock::duration;
// One timed run: how long the part that counts took; `ok` false when it failed.
using TimedRun = std::function<Duration(bool& ok)>;

// Both runs in turn, each going first every other time, so a change in the machine's load falls
// on both: "ratio" is the first's mean time over the second's; each one's mean and fastest are
// shown too ("<name>_us", "<name>_min_us").
inline void compareInTurn(benchmark::State& state, const std::string& firstName, const TimedRun& first,
                          const std::string& secondName, const TimedRun& second)
{
    Duration total[2]{};
    Duration fastest[2] = {Duration::max(), Duration::max()};
    bool firstLeads = false;
    for (auto _ : state) {
        firstLeads = !firstLeads;
        bool ok = true;
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (turn == 0) == firstLeads ? 0 : 1;
            bool fine = false;
            const Duration took = which == 0 ? first(fine) : second(fine);
            ok = ok && fine;
            total[which] += took;
            fastest[which] = std::min(fastest[which], took);
        }
        if (!ok)
            state.SkipWithError("a request failed");
    }
    auto us = [](Duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
    const double n = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["ratio"] = total[1].count() ? double(total[0].count()) / double(total[1].count()) : 0.0;
    state.counters[firstName + "_us"] = us(total[0]) / n;
    state.counters[secondName + "_us"] = us(total[1]) / n;
    state.counters[firstName + "_min_us"] = us(fastest[0]);
    state.counters[secondName + "_min_us"] = us(fastest[1]);
}

// A request the client sent, replayed by a bare QNetworkAccessManager: the same headers and bytes
// to the same endpoint, without anything of the client around it.
class BarePost {
public:
    BarePost(const test::RecordedRequest& sent, const QUrl& origin)
    {
        m_request.setUrl(QUrl(origin.toString() + sent.path));
        for (const auto& [name, value] : sent.headers) {
            if (name.compare("Host", Qt::CaseInsensitive) != 0 &&
                name.compare("Content-Length", Qt::CaseInsensitive) != 0)
                m_request.setRawHeader(name, value);
        }
        m_body = sent.body;
    }
    // One POST, answered 200 with a body.
    Duration run(bool& ok)
    {
        const auto start = std::chrono::steady_clock::now();
        QNetworkReply* reply = m_manager.post(m_request, m_body);
        while (!reply->isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        ok = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200 && !reply->readAll().isEmpty();
        const Duration took = std::chrono::steady_clock::now() - start;
        reply->deleteLater();
        return took;
    }

private:
    QNetworkAccessManager m_manager;
    QNetworkRequest m_request;
    QByteArray m_body;
};

// The fake service every benchmark of this kind talks to (set by `main`).
inline test::FakeService*& fake()
{
    static test::FakeService* service = nullptr;
    return service;
}

// The preferences the benchmarks run with, installed as the shared ones while they run.
inline test::TestSettings*& preferences()
{
    static test::TestSettings* settings = nullptr;
    return settings;
}

// Runs the benchmarks against a fake service on loopback, signed in, with default settings.
inline int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    test::FakeService service;
    if (!service.start())
        return 1;
    fake() = &service;
    service.becomeServiceOrigin();
    Shared<TokenSource>::install(std::make_shared<test::FakeTokenSource>(QStringLiteral("bench-token")));
    Shared<Defaults>::install(std::make_shared<Defaults>());
    test::TestSettings settings{Defaults::shared()};
    preferences() = &settings;
    Shared<NetTrace>::install(std::make_shared<NetTrace>());
    Shared<NetSessions>::install(std::make_shared<NetSessions>());
    Shared<ServerClient>::install(std::make_shared<ServerClient>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Shared<ServerClient>::install(nullptr);
    Shared<NetSessions>::install(nullptr);
    preferences() = nullptr;
    return 0;
}

} // namespace vq::bench
