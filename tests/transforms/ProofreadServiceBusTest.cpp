// The text services on a private session bus, called by gdbus as another application would.
#include "support/LogCapture.h"
#include "support/TestTexts.h"
#include "transforms/ProofreadService.h"

#include "core/Shared.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace vq;
using namespace vq::test;

namespace {

struct Call {
    QString method;
    int status = -1;
    QString output;
};

class ProofreadServiceBusTest : public ::testing::Test {
protected:
    std::unique_ptr<ProofreadService> serve(std::optional<uint> ownUid = std::nullopt)
    {
        ProofreadService::Entries entries{[this](const QString& text) {
                                              handed.append({QStringLiteral("proofread"), text});
                                          },
                                          [this](TransformKind kind, const QString& text) {
                                              handed.append({toWire(kind), text});
                                          }};
        auto service = std::make_unique<ProofreadService>(Logger(QStringLiteral("ProofreadService")),
                                                          std::move(entries), makeTextServices(ownUid));
        service->registerProvider();
        return service;
    }

    // gdbus calls `method` with `text`, while this process answers on its main loop.
    Call call(const QString& method, const QString& text)
    {
        QProcess gdbus;
        gdbus.setProcessChannelMode(QProcess::MergedChannels);
        gdbus.start(QStringLiteral("gdbus"),
                    {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                     QStringLiteral("com.voxquill.app"), QStringLiteral("--object-path"),
                     QStringLiteral("/com/voxquill/Services"), QStringLiteral("--method"),
                     QStringLiteral("com.voxquill.Services1.") + method, text});
        QElapsedTimer waited;
        waited.start();
        while (gdbus.state() != QProcess::NotRunning && waited.elapsed() < 20'000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            gdbus.waitForFinished(10);
        }
        return {method, gdbus.exitCode(), QString::fromUtf8(gdbus.readAll())};
    }

    std::shared_ptr<RecordingSystemLog> log = std::make_shared<RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
    QList<std::pair<QString, QString>> handed;
};

TEST_F(ProofreadServiceBusTest, BlankTextIsAnsweredNoTextAndTextIsHandedOverUntrimmed)
{
    TestTexts texts({{QStringLiteral("transform.service.noText"), QStringLiteral("No text to transform.")},
                     {QStringLiteral("proofread.service.noText"), QStringLiteral("No text to proofread.")}});
    const auto service = serve();

    const Call blank = call(QStringLiteral("Polish"), QStringLiteral(" \n\t "));
    EXPECT_NE(blank.status, 0);
    EXPECT_TRUE(blank.output.contains(QStringLiteral("com.voxquill.Services1.Error.NoText")))
        << blank.output.toStdString();
    EXPECT_TRUE(blank.output.contains(QStringLiteral("No text to transform."))) << blank.output.toStdString();
    const Call blankProofread = call(QStringLiteral("Proofread"), QString());
    EXPECT_TRUE(blankProofread.output.contains(QStringLiteral("No text to proofread.")));
    EXPECT_TRUE(handed.isEmpty());

    for (const QString& method : {QStringLiteral("Proofread"), QStringLiteral("Polish"), QStringLiteral("Prompt"),
                                  QStringLiteral("Nativize")}) {
        const Call taken = call(method, QStringLiteral("  say hello \n"));
        EXPECT_EQ(taken.status, 0) << taken.output.toStdString();
    }
    const QString text = QStringLiteral("  say hello \n");
    EXPECT_EQ(handed,
              (QList<std::pair<QString, QString>>{{QStringLiteral("proofread"), text},
                                                  {QStringLiteral("polish"), text},
                                                  {QStringLiteral("prompt"), text},
                                                  {QStringLiteral("nativize"), text}}));
    EXPECT_TRUE(log->contains(QStringLiteral("Transform polish requested by another application (13 chars)")));
}

TEST_F(ProofreadServiceBusTest, AnotherUsersCallIsRefusedAndOnlyCounted)
{
    const auto service = serve(uint(::getuid()) + 1);
    const Call refused = call(QStringLiteral("Polish"), QStringLiteral("private words"));
    EXPECT_NE(refused.status, 0);
    EXPECT_TRUE(refused.output.contains(QStringLiteral("AccessDenied"))) << refused.output.toStdString();
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_TRUE(log->contains(QStringLiteral("(1 so far)")));
    EXPECT_FALSE(log->contains(QStringLiteral("private words")));
}

} // namespace
