// The correction watcher against real peers: a text pasted into mousepad by the real paster, a
// name in it fixed by keystrokes from xdotool, and the fake service receiving the learned pair
// once the field has been quiet for 8 s. The watcher runs on the real clock (about 12 s).
#include "dictionary/CorrectionWatcher.h"

#include "delivery/CursorPaster.h"
#include "dictionary/TermStore.h"
#include "dictionary/TermsApi.h"
#include "platform/Accessibility.h"
#include "platform/linux/X11Peers.h"
#include "support/ServiceTest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using namespace vq;
using namespace vq::test;

namespace {

class CorrectionWatcherAtspiTest : public ServiceTest {
protected:
    // Both fixtures, the X display and the session bus, must be up before anything else runs. A
    // fatal failure in SetUp keeps the test body from running, so a missing environment shows up
    // here and not later as a timeout.
    void SetUp() override
    {
        ASSERT_TRUE(qEnvironmentVariableIsSet("DISPLAY")) << "the x11 fixture did not start";
        ASSERT_TRUE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) << "the session-bus fixture did not start";
        releaseEverything();
        // The accessibility bus is switched on before the peers are made and before mousepad
        // starts, as the test depends on reading mousepad's text through it.
        ASSERT_NO_FATAL_FAILURE(setAccessibilityBus(true));
        workspace = makeWorkspace();
        injector = makeKeyInjector();
        accessibility = makeAccessibility();
        reader = makeClipboardReader();
    }

    // The test never closes mousepad itself, and a failed assertion can leave it at any step. The
    // kill is therefore here, where it runs in both cases, with up to 5 s for the process to end.
    void TearDown() override
    {
        if (editor.state() != QProcess::NotRunning) {
            editor.kill();
            editor.waitForFinished(5000);
        }
        releaseEverything();
    }

    std::shared_ptr<Workspace> workspace;
    std::shared_ptr<KeyInjector> injector;
    std::shared_ptr<Accessibility> accessibility;
    std::shared_ptr<ClipboardReader> reader;
    SystemClock realClock;
    QProcess editor;
};

} // namespace

TEST_F(CorrectionWatcherAtspiTest, AFixedNameInMousepadReachesTheServiceAsAPair)
{
    // The answer names a learned term on purpose: an empty list would bring no refresh, and the
    // last check of the test waits for one.
    fake->on("POST", QStringLiteral("/api/v1/terms/learn"),
             FakeAnswer::json({{QStringLiteral("terms"), QJsonArray{QStringLiteral("Smith")}}}));
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Without a server, this mousepad does not hand its window to one that is already running, so
    // the process held in editor is the one that shows the text and the one TearDown kills.
    editor.start(QStringLiteral("mousepad"), {QStringLiteral("--disable-server")});
    ASSERT_TRUE(editor.waitForStarted(5000));
    // The paste goes to whatever has the focus, so the test must wait for the text view and not
    // just for the process to start.
    ASSERT_TRUE(waitUntil([&] { return pyatspiFocus().value("role").toString() == QStringLiteral("text"); }, 20000))
        << "mousepad's text view never had the focus";

    TermStore store{{&client(), nullptr, [] { return std::optional<QString>(QStringLiteral("u1")); }}};
    const auto learn = [this](QList<EditPair> pairs, QString app) {
        return TermsApi::learnCorrections(client(), std::move(pairs), std::move(app));
    };
    // The refresh link refers to store, so store is declared first. Locals are destroyed in
    // reverse order, which means the watcher goes before the store it calls.
    CorrectionWatcher watcher{
        {*accessibility, *workspace, learn, [&store] { return store.refresh(); }, realClock, [] { return true; }}};
    CursorPaster paster{{*workspace, *injector, *accessibility, *reader, *QGuiApplication::clipboard(), realClock,
                         [] { return false; }, QCoreApplication::applicationPid()}};

    const QString text = QStringLiteral("I met Jon Smyth today.");
    const auto outcome = finish(paster.paste(text, std::nullopt, QStringLiteral("take")), 10000);
    ASSERT_EQ(outcome, PasteRoute::Outcome::of(PasteRoute::Outcome::Kind::pasted));
    // The watcher is armed only once the paste has ended as pasted, because it looks for this text
    // in the field and opens no session if it is missing.
    watcher.arm(text, workspace->frontApplication());
    ASSERT_TRUE(waitUntil([&] { return watcher.isWatching(); }, 5000)) << "no session opened";

    // The person puts the name right: back over "Smyth today." and types it again.
    ASSERT_EQ(
        xdotool({QStringLiteral("key"), QStringLiteral("--repeat"), QStringLiteral("12"), QStringLiteral("BackSpace")}),
        0);
    ASSERT_EQ(xdotool({QStringLiteral("type"), QStringLiteral("Smith today.")}), 0);
    // Reading the field through pyatspi, apart from the watcher, shows that the keystrokes
    // arrived. A failure after this line then lies with the watcher or the service call.
    ASSERT_EQ(pyatspiFocus().value("text").toString(), QStringLiteral("I met Jon Smith today."));

    const auto learnRequest = [&]() -> std::optional<RecordedRequest> {
        for (const auto& r : fake->requests())
            if (r.path == QStringLiteral("/api/v1/terms/learn"))
                return r;
        return std::nullopt;
    };
    // The limit of 20 s has to cover the 8 s of quiet, which count from the last edit and not from
    // the paste.
    ASSERT_TRUE(waitUntil([&] { return learnRequest().has_value(); }, 20000)) << "nothing was sent";
    const QJsonObject body = QJsonDocument::fromJson(learnRequest()->body).object();
    // The service is told the kind of application, here "notes" for mousepad, and not its name.
    EXPECT_EQ(body.value("app").toString(), QStringLiteral("notes"));
    const QJsonArray pairs = body.value("pairs").toArray();
    // Although " today." was typed again too, only the word that ended up different makes a pair,
    // and it is sent whole: "Smyth" to "Smith", not "y" to "i".
    ASSERT_EQ(pairs.size(), 1);
    EXPECT_EQ(pairs[0].toObject().value("original").toString(), QStringLiteral("Smyth"));
    EXPECT_EQ(pairs[0].toObject().value("corrected").toString(), QStringLiteral("Smith"));
    EXPECT_FALSE(watcher.isWatching());
    // The refresh starts only after the answer to learn has come back, so it is waited for and not
    // checked at once. It is told apart from the learn request by its method and its shorter path.
    EXPECT_TRUE(waitUntil([&] {
        for (const auto& r : fake->requests())
            if (r.method == "GET" && r.path == QStringLiteral("/api/v1/terms"))
                return true;
        return false;
    })) << "the dictionary was refreshed after the service learned a term";
}
