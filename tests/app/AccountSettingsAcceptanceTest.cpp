// The real binary signed in against the fake: what the account stores reaches this machine's
// preferences at launch (a stored "keep no recordings" deletes none kept before), and launch at
// login is turned on once, as an autostart entry that starts this binary.
#include "app/launch/LaunchAtLogin.h"
#include "audio/WavFile.h"
#include "core/Defaults.h"
#include "history/HistoryStore.h"
#include "platform/linux/AppDesktop.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace vq;
using namespace vq::test;

namespace {

class AccountSettingsAcceptanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(desktop.startBus());
        ASSERT_NO_FATAL_FAILURE(desktop.startKeyring());
    }
    void TearDown() override { EXPECT_TRUE(desktop.quitApp()) << "the application did not end cleanly on SIGTERM"; }

    // The fake answers the two settings reads of the launch, account scope first.
    QString script(const QJsonObject& account, const QJsonObject& release)
    {
        const auto read = [](const QJsonObject& snapshot) {
            return QJsonObject{{"method", "GET"},
                               {"path", "/api/v1/settings"},
                               {"once", true},
                               {"json", QJsonObject{{"settings", snapshot}}}};
        };
        const QString path = desktop.peerPath(QStringLiteral("routes.json"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(QJsonObject{{"routes", QJsonArray{read(account), read(release)}}}).toJson());
        return path;
    }

    AppDesktop desktop;
};

} // namespace

TEST_F(AccountSettingsAcceptanceTest, TheAccountsSettingsArriveAndLaunchAtLoginIsTurnedOnOnce)
{
    ASSERT_NO_FATAL_FAILURE(
        desktop.startService({QStringLiteral("--script"), script({{"keepAudio", false}}, {{"coachDwell", "long"}})}));
    ASSERT_NO_FATAL_FAILURE(desktop.storeSession(QStringLiteral("test-token"), QStringLiteral("fake-user-1")));
    // A take this person kept the recording of, before the launch.
    QString recording;
    {
        HistoryStore history(HistoryStore::defaultRoot(), {});
        history.activate(QStringLiteral("fake-user-1"));
        history.record(HistoryStore::Transcript(QStringLiteral("kept before the launch")),
                       WavFile::fromPcm(QByteArray(32000, '\0')), 1.0, std::nullopt, true);
        ASSERT_EQ(history.entries().size(), 1);
        recording = history.audioPath(history.entries().first()).value_or(QString());
    }
    ASSERT_TRUE(QFile::exists(recording));
    ASSERT_NO_FATAL_FAILURE(desktop.startApp());
    ASSERT_TRUE(appLogHas("Adopted settings from the account"));
    ASSERT_TRUE(appLogHas("Launch at login on")) << "the first signed-in launch turns it on";

    // The preferences file is written a moment after the log line: wait until it holds both.
    EXPECT_TRUE(waitUntil(
        [] {
            const Defaults file(Defaults::defaultFilePath());
            return file.string(QStringLiteral("coaching.dwell")) == QStringLiteral("long") &&
                file.boolValue(QString::fromLatin1(LaunchAtLogin::kAskedKey));
        },
        20000));
    const Defaults stored(Defaults::defaultFilePath());
    EXPECT_EQ(stored.string(QStringLiteral("coaching.dwell")), QStringLiteral("long"));
    EXPECT_TRUE(stored.contains(QStringLiteral("history.keepAudio")));
    EXPECT_FALSE(stored.boolValue(QStringLiteral("history.keepAudio")));
    EXPECT_TRUE(QFile::exists(recording)) << "the account's switch keeps no new recordings but deletes none";

    // Launch at login: an entry that starts this binary, and the offer counted.
    QFile entry(LaunchAtLogin::entryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly)) << "an autostart entry";
    const QByteArray text = entry.readAll();
    const QString binary = QFileInfo(QStringLiteral(VQ_APP_BINARY)).canonicalFilePath();
    EXPECT_TRUE(text.contains(("\nExec=" + LaunchAtLogin::execArgument(binary) + "\n").toUtf8())) << text.toStdString();
    EXPECT_TRUE(stored.boolValue(QString::fromLatin1(LaunchAtLogin::kAskedKey)));
}
