// TLS errors are never ignored: a service whose certificate the system does not trust gets no
// request, and the call fails.
#include "core/Clock.h"
#include "core/Shared.h"
#include "fakes/FakeTokenSource.h"
#include "service/NetSessions.h"
#include "service/NetTrace.h"
#include "service/ServerClient.h"
#include "support/FakeService.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

TEST(TlsTest, AnUntrustedCertificateFailsTheCallBeforeAnythingIsSent)
{
    QTemporaryDir dir;
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert, QStringLiteral("-days"),
                   QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    ASSERT_TRUE(openssl.waitForFinished(30'000));
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    QFile certFile(cert), keyFile(key);
    ASSERT_TRUE(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));

    FakeService fake;
    fake.sslSetup(QSslCertificate(certFile.readAll()), QSslKey(keyFile.readAll(), QSsl::Ec));
    ASSERT_TRUE(fake.start());
    fake.on("GET", QStringLiteral("/api/v1/probe"), FakeAnswer::raw(200, "secret"));
    qputenv("VOXQUILL_SERVICE_ORIGIN", QStringLiteral("https://127.0.0.1:%1").arg(fake.port()).toUtf8());
    ScopedShared<TokenSource> tokens{std::make_shared<FakeTokenSource>(QStringLiteral("tls-token"))};
    ScopedShared<NetSessions> sessions{std::make_shared<NetSessions>()};
    ScopedShared<NetTrace> trace{std::make_shared<NetTrace>(Clock::shared(), [] { return NetworkPath{}; })};

    auto run = [](ServerClient& client) -> QCoro::Task<ServiceResult<QByteArray>> {
        auto request = co_await client.authorizedRequest(QStringLiteral("api/v1/probe"));
        if (!request)
            co_return std::move(request).error();
        ServiceResult<QByteArray> answer = co_await client.send(std::move(*request));
        co_return answer;
    };
    ServerClient client;
    auto task = run(client);
    QDeadlineTimer deadline(10'000);
    while (!task.isReady() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    ASSERT_TRUE(task.isReady());
    const auto result = QCoro::waitFor(task);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, ClientError::Kind::network) << result.error().message.toStdString();
    EXPECT_TRUE(fake.requests().isEmpty());
}

} // namespace
