// The text services on a private session bus, called by gdbus as another application would.
#include "support/LogCapture.h"
#include "support/TestTexts.h"
#include "transforms/ProofreadService.h"

#include "core/Shared.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace vq;
using namespace vq::test;

namespace {

// User and group id given to `setpriv` in the tests that need root. It has to differ from the id
// of the serving process, or the call would count as the own user's.
constexpr uint kNobody = 65534;

// `status` stays -1 when gdbus had to be killed, so a check for a nonzero status also holds for a
// timeout. Tests that need a particular refusal look at `output` as well.
struct Call {
    QString method;
    int status = -1;
    QString output;
};

// The provider runs inside the test process and the caller is a separate gdbus process, so each
// call crosses a real bus. The provider's callbacks write to `handed`, so it must not outlive the
// fixture; each test keeps it as a local.
class ProofreadServiceBusTest : public ::testing::Test {
protected:
    // `ownUid` replaces the user id that the provider takes for its own, which lets a test turn
    // its own calls into a stranger's.
    std::unique_ptr<ProofreadService> serve(std::optional<uint> ownUid = std::nullopt)
    {
        // Both entries append to one list, so it also shows the order in which proofread and
        // transform texts were handed over.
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

    // gdbus calls `method` with `text`, while this process answers on its main loop; run as the
    // user `asUid` when one is given (this process is root then).
    Call call(const QString& method, const QString& text, std::optional<uint> asUid = std::nullopt)
    {
        QStringList arguments{QStringLiteral("gdbus"),
                              QStringLiteral("call"),
                              QStringLiteral("--session"),
                              QStringLiteral("--dest"),
                              QStringLiteral("com.voxquill.app"),
                              QStringLiteral("--object-path"),
                              QStringLiteral("/com/voxquill/Services"),
                              QStringLiteral("--method"),
                              QStringLiteral("com.voxquill.Services1.") + method,
                              text};
        // The prefix makes `setpriv` the program and gdbus its argument. Clearing the groups keeps
        // the child from carrying root's supplementary groups along.
        if (asUid)
            arguments = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(*asUid),
                                    QStringLiteral("--regid=%1").arg(*asUid), QStringLiteral("--clear-groups")} +
                arguments;
        QProcess gdbus;
        // gdbus reports D-Bus errors on standard error; merging the channels puts the error's name
        // into `output`.
        gdbus.setProcessChannelMode(QProcess::MergedChannels);
        // `start` takes the list by reference, so it sees it without the program name whichever
        // argument is evaluated first.
        gdbus.start(arguments.takeFirst(), arguments);
        QElapsedTimer waited;
        waited.start();
        // The reply comes from this process's own event loop, so one long `waitForFinished` would
        // block the provider until the timeout. Short turns serve the bus, and the 10 ms wait
        // keeps the loop from spinning.
        while (gdbus.state() != QProcess::NotRunning && waited.elapsed() < 20'000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            gdbus.waitForFinished(10);
        }
        if (gdbus.state() != QProcess::NotRunning) { // no answer came: no status either
            gdbus.kill();
            gdbus.waitForFinished();
            return {method, -1, QString::fromUtf8(gdbus.readAll())};
        }
        return {method, gdbus.exitCode(), QString::fromUtf8(gdbus.readAll())};
    }

    // Declared before `logScope`, which is initialized from it.
    std::shared_ptr<RecordingSystemLog> log = std::make_shared<RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
    QList<std::pair<QString, QString>> handed;
};

TEST_F(ProofreadServiceBusTest, BlankTextIsAnsweredNoTextAndTextIsHandedOverUntrimmed)
{
    // Installed before the first call, so the expected messages come from this table and not from
    // the application's own texts.
    TestTexts texts({{QStringLiteral("transform.service.noText"), QStringLiteral("No text to transform.")},
                     {QStringLiteral("proofread.service.noText"), QStringLiteral("No text to proofread.")}});
    const auto service = serve();

    const Call blank = call(QStringLiteral("Polish"), QStringLiteral(" \n\t "));
    EXPECT_NE(blank.status, 0);
    EXPECT_TRUE(blank.output.contains(QStringLiteral("com.voxquill.Services1.Error.NoText")))
        << blank.output.toStdString();
    EXPECT_TRUE(blank.output.contains(QStringLiteral("No text to transform."))) << blank.output.toStdString();
    // Proofread answers with a message of its own, not the one the transforms share.
    const Call blankProofread = call(QStringLiteral("Proofread"), QString());
    EXPECT_TRUE(blankProofread.output.contains(QStringLiteral("No text to proofread.")));
    EXPECT_TRUE(handed.isEmpty());

    // `call` returns only after gdbus has ended, so `handed` fills in the order of this list.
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
    // The count is of the untrimmed text: 2 blanks, "say hello" (9), a blank and a newline make
    // 13. Trimmed, it would be 9.
    EXPECT_TRUE(log->contains(QStringLiteral("Transform polish requested by another application (13 chars)")));
}

TEST_F(ProofreadServiceBusTest, AnotherUsersCallIsRefusedAndOnlyCounted)
{
    // gdbus runs as the test's own user here, so shifting the expected id by one makes it a
    // stranger without needing root.
    const auto service = serve(uint(::getuid()) + 1);
    const Call refused = call(QStringLiteral("Polish"), QStringLiteral("private words"));
    EXPECT_NE(refused.status, 0);
    // The error name tells a refusal by the provider from a call that merely failed or timed out.
    EXPECT_TRUE(refused.output.contains(QStringLiteral("AccessDenied"))) << refused.output.toStdString();
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_TRUE(log->contains(QStringLiteral("(1 so far)")));
    EXPECT_FALSE(log->contains(QStringLiteral("private words")));
}

// A program of another user on the same bus: the bus itself turns it away, as a session bus
// admits its own user only. Nothing is handed over and its words stay out of the log.
TEST_F(ProofreadServiceBusTest, AProgramRunAsAnotherUserIsTurnedAway)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "running a program as another user needs root";
    const auto service = serve();
    const Call refused = call(QStringLiteral("Polish"), QStringLiteral("private words"), kNobody);
    EXPECT_NE(refused.status, 0) << refused.output.toStdString();
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_FALSE(log->contains(QStringLiteral("private words")));
    // Shows that the provider was reachable all along, so the empty list above is not the result
    // of a dead service.
    EXPECT_EQ(call(QStringLiteral("Polish"), QStringLiteral("own words")).status, 0) << "the own user is served";
}

// On a bus that admits every user, the provider's own check refuses the other user's call.
TEST_F(ProofreadServiceBusTest, OnABusOpenToEveryUserTheProviderRefusesAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "running a program as another user needs root";
    // The tests' own session bus, opened to every user.
    QFile testBus(QStringLiteral(VQ_SESSION_BUS_CONFIG));
    ASSERT_TRUE(testBus.open(QIODevice::ReadOnly));
    QByteArray open = testBus.readAll();
    // The added rule goes right after the existing one. If the configuration lacks that exact
    // text, nothing is replaced and the next check stops the test.
    open.replace("<allow own=\"*\"/>", "<allow own=\"*\"/>\n    <allow user=\"*\"/>");
    ASSERT_TRUE(open.contains("<allow user=\"*\"/>"));
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("open-bus.conf")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(open);
    // Closing flushes the file before dbus-daemon reads it.
    config.close();
    QProcess bus;
    // `--nofork` keeps the daemon the direct child of `bus`, so that `terminate` reaches it;
    // `--print-address=1` writes its address to standard output.
    bus.start(QStringLiteral("dbus-daemon"),
              {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
               QStringLiteral("--print-address=1")});
    ASSERT_TRUE(bus.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    // Ends early when the daemon exits. If it printed nothing, the address is empty and the check
    // below shows its standard error.
    while (!bus.canReadLine() && bus.state() == QProcess::Running && waited.elapsed() < 20'000)
        bus.waitForReadyRead(100);
    const QByteArray address = bus.readLine().trimmed();
    ASSERT_FALSE(address.isEmpty()) << bus.readAllStandardError().toStdString();
    // This case's process has not used its session bus yet: the open one becomes it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    {
        // Runs after the variable is set, as gdbus inherits it from this process. The inner scope
        // destroys the provider while its bus is still up.
        const auto service = serve();
        const Call refused = call(QStringLiteral("Polish"), QStringLiteral("private words"), kNobody);
        EXPECT_NE(refused.status, 0);
        EXPECT_TRUE(refused.output.contains(QStringLiteral("AccessDenied"))) << refused.output.toStdString();
        EXPECT_TRUE(handed.isEmpty());
        // Together with the error name, this line shows that the call got through the bus and was
        // refused by the provider.
        EXPECT_TRUE(log->contains(QStringLiteral("Refused a text service call from another user (1 so far)")));
        EXPECT_FALSE(log->contains(QStringLiteral("private words")));
        EXPECT_EQ(call(QStringLiteral("Polish"), QStringLiteral("own words")).status, 0);
        // Only the own user's call was handed over.
        EXPECT_EQ(handed.size(), 1);
    }
    bus.terminate();
    bus.waitForFinished();
}

} // namespace
