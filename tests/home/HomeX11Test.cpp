// The home tab of the real binary over a prepared history: a transcribed take and a failed take,
// both with their recordings, and totals of 1,234 words. On the virtual display with the
// accessibility bus on, a private sound server and the fake service: play adds a stream on the
// sound server, and "Try again" sends the failed take's recording once and turns its entry into
// a transcribed one. The buttons are found by their accessible names (pyatspi) and pressed with
// xdotool. And a take filed over an unreadable history that cannot be moved aside deletes none
// of the recordings that history names.
#include "core/Defaults.h"
#include "history/HistoryEntry.h"
#include "history/HistoryStore.h"
#include "platform/linux/AppDesktop.h"
#include "support/PipeMicrophone.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>

#include <unistd.h>

using namespace vq;
using namespace vq::test;

namespace {

constexpr const char* kUser = "fake-user-1";

// Where pyatspi sees the shown control named `name` of the application, as "x y" (its centre on
// the screen), or empty. Hidden controls are in the tree too.
QString centreOf(const QString& name)
{
    static const char* script = R"PY(
import sys, pyatspi
want = sys.argv[1]
def walk(node, depth=0):
    if node is None or depth > 60:
        return None
    try:
        if node.name == want and node.getRoleName() in ("push button", "button") and \
                node.getState().contains(pyatspi.STATE_SHOWING):
            return node
        for i in range(node.childCount):
            found = walk(node.getChildAtIndex(i), depth + 1)
            if found:
                return found
    except Exception:
        pass
    return None
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name and "voxquill" in app.name.lower():
        node = walk(app)
        if node:
            e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            print(e.x + e.width // 2, e.y + e.height // 2)
            break
)PY";
    return output(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QLatin1String(script), name}).trimmed();
}

// The names and roles pyatspi sees in the application, for a failure's message.
QString accessibleTree()
{
    static const char* script = R"PY(
import pyatspi
def walk(node, depth=0):
    if node is None or depth > 60:
        return
    try:
        print("  " * depth + node.getRoleName() + ": " + (node.name or ""))
        for i in range(node.childCount):
            walk(node.getChildAtIndex(i), depth + 1)
    except Exception as e:
        print("  " * depth + "error " + str(e))
for app in pyatspi.Registry.getDesktop(0):
    if app is not None:
        print("app: " + str(app.name))
        if app.name and "voxquill" in app.name.lower():
            walk(app)
)PY";
    QProcess python;
    python.setProcessChannelMode(QProcess::MergedChannels);
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QLatin1String(script)});
    python.waitForFinished(20000);
    return QString::fromUtf8(python.readAll());
}

int sinkInputs()
{
    const QString list = pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    return list.isEmpty() ? 0 : int(list.split(QLatin1Char('\n')).size());
}

class HomeX11Test : public X11Test {
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        ASSERT_TRUE(qEnvironmentVariableIsSet("PULSE_SERVER")) << "the case's sound server did not start";
        ASSERT_NO_FATAL_FAILURE(desktop.startBus());
        ASSERT_NO_FATAL_FAILURE(desktop.startKeyring());
        ASSERT_NO_FATAL_FAILURE(desktop.startService());
        ASSERT_NO_FATAL_FAILURE(desktop.storeSession(QStringLiteral("test-token"), QString::fromLatin1(kUser)));
        ASSERT_NO_FATAL_FAILURE(AppDesktop::setAccessibility(true));
    }
    void TearDown() override
    {
        EXPECT_TRUE(desktop.quitApp()) << "the application did not end cleanly on SIGTERM";
        if (!locked.isEmpty()) {
            EXPECT_TRUE(lockFolder(locked, false)) << "the test's folders could not be removed";
        }
        X11Test::TearDown();
    }
    // A folder in which nothing can be added, renamed or removed: immutable when the test runs
    // as root (permissions do not hold for root), read-only otherwise.
    static bool lockFolder(const QString& path, bool on)
    {
        if (geteuid() == 0)
            return QProcess::execute(QStringLiteral("chattr"),
                                     {on ? QStringLiteral("+i") : QStringLiteral("-i"), path}) == 0;
        return QFile::setPermissions(
            path, on ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList recordings() const
    {
        return QDir(accountDir() + QStringLiteral("/audio")).entryList({QStringLiteral("*.wav")}, QDir::Files);
    }
    QString accountDir() const
    {
        return HistoryStore::defaultRoot() + QStringLiteral("/accounts/") +
            HistoryStore::folderName(QString::fromLatin1(kUser));
    }
    static QByteArray wav()
    {
        // Two seconds of a quiet 16 kHz tone.
        QByteArray pcm(64000, '\0');
        for (int i = 0; i < 32000; ++i)
            pcm[2 * i + 1] = char((i / 20) % 2 ? 8 : -8);
        QByteArray header("RIFF");
        auto u32 = [&](quint32 v) { header.append(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](quint16 v) { header.append(reinterpret_cast<const char*>(&v), 2); };
        u32(36 + pcm.size());
        header.append("WAVEfmt ");
        u32(16);
        u16(1);
        u16(1);
        u32(16000);
        u32(32000);
        u16(2);
        u16(16);
        header.append("data");
        u32(pcm.size());
        return header + pcm;
    }
    void prepareHistory()
    {
        QDir().mkpath(accountDir() + QStringLiteral("/audio"));
        HistoryEntry spoken;
        spoken.id = QUuid::createUuid();
        spoken.text = QStringLiteral("The quarterly numbers look good.");
        spoken.createdAt = QDateTime::currentDateTimeUtc().addSecs(-120);
        spoken.duration = 2;
        spoken.hasAudio = true;
        failed.id = QUuid::createUuid();
        failed.createdAt = QDateTime::currentDateTimeUtc().addSecs(-60);
        failed.duration = 2;
        failed.hasAudio = true;
        failed.failed = true;
        for (const HistoryEntry& e : {spoken, failed}) {
            QFile f(accountDir() + QStringLiteral("/audio/") + e.idString() + QStringLiteral(".wav"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(wav());
        }
        QFile history(accountDir() + QStringLiteral("/history.json"));
        ASSERT_TRUE(history.open(QIODevice::WriteOnly));
        history.write(QJsonDocument(QJsonArray{failed.toJson(), spoken.toJson()}).toJson());
        QFile totals(accountDir() + QStringLiteral("/totals.json"));
        ASSERT_TRUE(totals.open(QIODevice::WriteOnly));
        totals.write(R"({"words":1234,"dictations":1,"seconds":2,"suggestions":0,"activeDays":[]})");
    }
    QJsonObject failedEntry() const
    {
        QFile f(accountDir() + QStringLiteral("/history.json"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).array())
            if (v.toObject().value(QStringLiteral("id")).toString() == failed.idString())
                return v.toObject();
        return {};
    }
    // Moves the pointer onto the control named `name` (its row shows its buttons then) and clicks.
    bool press(const QString& name)
    {
        QString at;
        if (!waitUntil([&] { return !(at = centreOf(name)).isEmpty(); }, 20000))
            return false;
        const QStringList xy = at.split(QLatin1Char(' '));
        xdotool({QStringLiteral("mousemove"), xy.value(0), xy.value(1)});
        QTest::qWait(300);
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        return true;
    }

    AppDesktop desktop;
    HistoryEntry failed;
    QString locked; // a folder this test locked
};

TEST_F(HomeX11Test, PlayAddsAStreamAndTryAgainTranscribesTheFailedTake)
{
    ASSERT_NO_FATAL_FAILURE(prepareHistory());
    ASSERT_NO_FATAL_FAILURE(desktop.startApp());
    output(QStringLiteral(VQ_APP_BINARY), {QStringLiteral("voxquill://open")}, desktop.environment());

    // Both takes, the words in short form and the greeting by the account's first name.
    QString tree;
    EXPECT_TRUE(waitUntil(
        [&] {
            tree = accessibleTree();
            return tree.contains(QStringLiteral("Welcome back, Fake"));
        },
        20000))
        << tree.toStdString();
    for (const QString& text :
         {QStringLiteral("The quarterly numbers look good."),
          QStringLiteral("Couldn’t reach the server. The recording is saved."), QStringLiteral("1.2K")})
        EXPECT_TRUE(tree.contains(text)) << text.toStdString() << "\n" << tree.toStdString();

    ASSERT_TRUE(press(QStringLiteral("Play recording"))) << accessibleTree().toStdString();
    EXPECT_TRUE(waitUntil([] { return sinkInputs() == 1; }, 10000)) << sinkInputs();
    EXPECT_TRUE(waitUntil([] { return sinkInputs() == 0; }, 10000)) << "the recording plays to its end";

    ASSERT_TRUE(press(QStringLiteral("Try again"))) << appLog().toStdString();
    ASSERT_TRUE(waitUntil([&] { return !failedEntry().value(QStringLiteral("failed")).toBool(true); }, 15000))
        << appLog().toStdString();
    EXPECT_FALSE(failedEntry().value(QStringLiteral("text")).toString().isEmpty());

    QList<QJsonObject> transcriptions;
    for (const QJsonObject& r : desktop.requests())
        if (r.value(QStringLiteral("path")).toString() == QLatin1String("/api/v1/transcribe"))
            transcriptions.append(r);
    ASSERT_EQ(transcriptions.size(), 1);
    const QJsonObject headers = transcriptions[0].value(QStringLiteral("headers")).toObject();
    QString attempt;
    for (auto it = headers.begin(); it != headers.end(); ++it)
        if (it.key().compare(QLatin1String("X-Attempt"), Qt::CaseInsensitive) == 0)
            attempt = it.value().toString();
    EXPECT_EQ(attempt, QStringLiteral("1"));
    const QJsonArray parts = transcriptions[0].value(QStringLiteral("parts")).toArray();
    EXPECT_FALSE(parts.contains(QStringLiteral("coach")));
    EXPECT_FALSE(parts.contains(QStringLiteral("store")));

    QFile defaults(Defaults::defaultFilePath());
    ASSERT_TRUE(defaults.open(QIODevice::ReadOnly)) << defaults.fileName().toStdString();
    const QByteArray stored = defaults.readAll();
    const QJsonObject values = QJsonDocument::fromJson(stored).object().value(QStringLiteral("values")).toObject();
    EXPECT_TRUE(values.value(QStringLiteral("getStarted.dictate")).toObject().value(QStringLiteral("value")).toBool())
        << stored.toStdString();
}

// The history file is unreadable and its folder takes no new name, so the file cannot be moved
// aside: a take is filed all the same, and no recording the unreadable file names is deleted.
TEST_F(HomeX11Test, ATakeOverAnUnreadableHistoryThatStaysInPlaceDeletesNoRecording)
{
    ASSERT_NO_FATAL_FAILURE(prepareHistory());
    const QString historyFile = accountDir() + QStringLiteral("/history.json");
    QByteArray broken = read(historyFile);
    broken.replace("\"failed\": true", "\"failed\": \"yes\"");
    ASSERT_NE(broken, read(historyFile));
    {
        QFile f(historyFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(broken);
    }
    const QStringList before = recordings();
    ASSERT_EQ(before.size(), 2);
    ASSERT_TRUE(lockFolder(accountDir(), true));
    locked = accountDir();

    ASSERT_NO_FATAL_FAILURE(desktop.startApp());
    ASSERT_TRUE(appLogHas("Could not move the unreadable history aside")) << appLog().toStdString();
    xdotool({QStringLiteral("keydown"), QStringLiteral("Control_R")});
    ASSERT_TRUE(appLogHas("take started \xe2\x80\x94 hold")) << appLog().toStdString();
    QTest::qWait(2500);
    xdotool({QStringLiteral("keyup"), QStringLiteral("Control_R")});
    ASSERT_TRUE(appLogHas("recording handed off: ")) << appLog().toStdString();

    // The new take's recording joins the others; the prune that follows keeps them all.
    EXPECT_TRUE(waitUntil([&] { return recordings().size() == 3; }, 15000)) << recordings().join(u' ').toStdString();
    EXPECT_TRUE(appLogHas("Keeping every recording not in the loaded history")) << appLog().toStdString();
    const QStringList after = recordings();
    for (const QString& name : before) {
        EXPECT_TRUE(after.contains(name)) << name.toStdString();
        EXPECT_EQ(read(accountDir() + QStringLiteral("/audio/") + name), wav()) << name.toStdString();
    }
    EXPECT_EQ(read(historyFile), broken);
}

} // namespace
