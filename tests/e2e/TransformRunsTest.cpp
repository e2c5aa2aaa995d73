// The transforms of selected text on the real binary: mousepad in front holding "say  hello world",
// the fake service rewriting the text it is sent in capitals, the keys typed with xdotool and what
// changed read back by independent readers (pyatspi for mousepad's text, xclip for the clipboard
// and the primary selection, gdbus as another application on the session bus).
#include "EndToEndTest.h"
#include "core/Defaults.h"
#include "hotkeys/Shortcut.h"
#include "hotkeys/ShortcutSettings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

constexpr const char* kTransform = "/api/v1/transform";
const QString kLine = QStringLiteral("say  hello world");
const QString kRewritten = QStringLiteral("say  HELLO world");

class TransformRunsTest : public EndToEndTest {
protected:
    // F8 in the stored (position-based) key codes.
    static constexpr quint16 kF8 = 100;

    // The person bound polish to F8 before the launch.
    static void bindPolishKey()
    {
        Defaults defaults(Defaults::defaultFilePath());
        PreferenceStore preferences{defaults};
        ShortcutSettings shortcutSettings{preferences};
        shortcutSettings.setPolish({Shortcut::key(kF8)});
    }

    // Types the line into mousepad, as a person would, and waits until mousepad holds it.
    void typeLine()
    {
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), kLine});
        ASSERT_TRUE(waitUntil([&] { return editor.text() == kLine; }, 15000))
            << "mousepad holds \"" << editor.text().toStdString() << "\"";
    }

    // Selects "hello" with the keyboard (from the line's start, five steps right, five more with
    // Shift); mousepad then offers it as the primary selection.
    void selectHello()
    {
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+Home"), QStringLiteral("Right"), QStringLiteral("Right"),
                 QStringLiteral("Right"), QStringLiteral("Right"), QStringLiteral("Right"),
                 QStringLiteral("shift+Right"), QStringLiteral("shift+Right"), QStringLiteral("shift+Right"),
                 QStringLiteral("shift+Right"), QStringLiteral("shift+Right")});
        ASSERT_TRUE(waitUntil([] { return xclipPrimary({QStringLiteral("-o")}) == QByteArray("hello"); }, 15000))
            << "mousepad never selected \"hello\": the primary selection holds \""
            << xclipPrimary({QStringLiteral("-o")}).value_or("<none>").toStdString() << "\"";
    }

    // The bodies of the rewrites the fake was asked for.
    QList<QJsonObject> transformBodies() const
    {
        QList<QJsonObject> bodies;
        for (const QJsonObject& r : desktop.requests())
            if (r.value(QStringLiteral("path")).toString() == QLatin1String(kTransform))
                bodies.append(r.value(QStringLiteral("json")).toObject());
        return bodies;
    }

    void expectClipboardKept()
    {
        EXPECT_EQ(clipboard(QStringLiteral("UTF8_STRING")), clipText) << "the clipboard's text changed";
        EXPECT_EQ(clipboard(QStringLiteral("image/png")), picture) << "the clipboard's picture changed";
    }
};

// The polish key with nothing selected says so on the pill and asks nothing of the service; with
// "hello" selected it rewrites the word in place, inside the same spaces, and the person's
// clipboard (a text and a picture) is as it was.
TEST_F(TransformRunsTest, ThePolishKeyRewritesTheSelectedWordInPlace)
{
    bindPolishKey();
    ASSERT_NO_FATAL_FAILURE(seedClipboard());
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_NO_FATAL_FAILURE(typeLine());

    xdotool({QStringLiteral("key"), QStringLiteral("F8")});
    EXPECT_TRUE(appLogHas("message pill.msg.transformSelectText raised")) << appLog().toStdString();
    EXPECT_TRUE(transformBodies().isEmpty()) << "a rewrite was asked for with nothing selected";
    EXPECT_EQ(editor.text(), kLine);
    expectClipboardKept();

    ASSERT_NO_FATAL_FAILURE(selectHello());
    xdotool({QStringLiteral("key"), QStringLiteral("F8")});
    EXPECT_TRUE(waitUntil([&] { return editor.text() == kRewritten; }, kDeliveryMs))
        << "mousepad holds \"" << editor.text().toStdString() << "\"\n"
        << appLog().toStdString();
    EXPECT_TRUE(appLogHas("Transform polish replaced the selection")) << appLog().toStdString();
    const QList<QJsonObject> bodies = transformBodies();
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_EQ(bodies[0].value(QStringLiteral("text")).toString(), QStringLiteral("hello"));
    EXPECT_EQ(bodies[0].value(QStringLiteral("kind")).toString(), QStringLiteral("polish"));
    expectClipboardKept();
}

// A mousepad off the accessibility bus: the selection is read from the primary selection, which
// it holds, and the rewrite is pasted over it; the file it saves afterwards holds the rewrite, and
// the clipboard the paste borrowed is the person's again.
TEST_F(TransformRunsTest, WithoutAccessibilityThePrimarySelectionIsReadAndTheRewritePasted)
{
    bindPolishKey();
    ASSERT_NO_FATAL_FAILURE(seedClipboard());
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    const QString file = desktop.peerPath(QStringLiteral("plain.txt"));
    EditorPeer plain;
    ASSERT_NO_FATAL_FAILURE(plain.start(file, false));

    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), kLine});
    ASSERT_NO_FATAL_FAILURE(selectHello());
    xdotool({QStringLiteral("key"), QStringLiteral("F8")});
    EXPECT_TRUE(appLogHas("Selection read from the primary selection (5 chars)")) << appLog().toStdString();
    EXPECT_TRUE(appLogHas("Replaced the selection by pasting over it", kDeliveryMs)) << appLog().toStdString();
    EXPECT_TRUE(appLogHas("Transform polish replaced the selection")) << appLog().toStdString();

    const auto saved = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    };
    ASSERT_TRUE(plain.focus());
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+s")});
    EXPECT_TRUE(waitUntil([&] { return saved() == kRewritten; }, 15000))
        << "mousepad saved \"" << saved().toStdString() << "\"";
    EXPECT_TRUE(waitUntil([&] { return clipboard(QStringLiteral("UTF8_STRING")) == clipText; }, 15000))
        << "the clipboard's text was not put back: \"" << clipboard(QStringLiteral("UTF8_STRING")).toStdString()
        << "\"";
    EXPECT_EQ(clipboard(QStringLiteral("image/png")), picture) << "the clipboard's picture was not put back";
}

// In xterm Ctrl+C interrupts the running job, and so does Ctrl+Shift+C: with nothing selected
// there, the polish key says so and the job reading the terminal keeps reading.
TEST_F(TransformRunsTest, ThePolishKeyNeverInterruptsTheJobInXterm)
{
    bindPolishKey();
    ASSERT_NO_FATAL_FAILURE(seedClipboard());
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    XtermPeer xterm;
    ASSERT_TRUE(xterm.isReady());
    xdotool({QStringLiteral("type"), QStringLiteral("ab")});
    ASSERT_TRUE(waitUntil([&] { return xterm.typed() == "ab"; }, 15000)) << xterm.typed().toStdString();

    xdotool({QStringLiteral("key"), QStringLiteral("F8")});
    EXPECT_TRUE(appLogHas("message pill.msg.transformSelectText raised")) << appLog().toStdString();
    xdotool({QStringLiteral("type"), QStringLiteral("cd")});
    EXPECT_TRUE(waitUntil([&] { return xterm.typed() == "abcd"; }, 15000))
        << "the job in xterm got \"" << xterm.typed().toStdString() << "\"";
    expectClipboardKept();
}

// Other applications ask over the session bus (a launcher's action runs `voxquill --transform`).
// The fake takes its time over every rewrite, so a second request comes while the first runs.
class TransformRequestsTest : public TransformRunsTest {
protected:
    static constexpr int kAnswerDelayMs = 5000;

    QStringList serviceArguments() override
    {
        const QJsonObject route{{QStringLiteral("method"), QStringLiteral("POST")},
                                {QStringLiteral("path"), QLatin1String(kTransform)},
                                {QStringLiteral("delayMs"), kAnswerDelayMs},
                                {QStringLiteral("json"),
                                 QJsonObject{{QStringLiteral("kind"), QStringLiteral("polish")},
                                             {QStringLiteral("text"), QStringLiteral("HELLO")},
                                             {QStringLiteral("clean"), false}}}};
        return scriptedService({route});
    }

    // Runs `program` on this desktop to its end: its exit code and everything it wrote.
    std::pair<int, QString> runOnDesktop(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.setProcessEnvironment(desktop.environment());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        // The event loop runs meanwhile: this process serves the clipboard.
        if (!waitUntil([&] { return p.state() == QProcess::NotRunning; }, 30000)) {
            p.kill();
            p.waitForFinished(5000);
            return {-1, QStringLiteral("<hung>")};
        }
        const int code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return {code, QString::fromLocal8Bit(p.readAll())};
    }

    // Polish called by another program of the person's, gdbus, with `text` in GVariant's text form.
    std::pair<int, QString> callPolish(const QString& text)
    {
        return runOnDesktop(QStringLiteral("gdbus"),
                            {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                             QStringLiteral("com.voxquill.app"), QStringLiteral("--object-path"),
                             QStringLiteral("/com/voxquill/Services"), QStringLiteral("--method"),
                             QStringLiteral("com.voxquill.Services1.Polish"), text});
    }
};

// A blank text is answered with the no-text error; `voxquill --transform polish` hands over the
// primary selection, which is rewritten in place; a Polish call while that rewrite runs is taken
// without an error and dropped: the service is asked once.
TEST_F(TransformRequestsTest, BusCallsAndTheTransformCommandRewriteThePrimarySelection)
{
    ASSERT_NO_FATAL_FAILURE(seedClipboard());
    ASSERT_NO_FATAL_FAILURE(startSignedIn());

    const auto [blankCode, blankAnswer] = callPolish(QStringLiteral(R"(" \n\t ")"));
    EXPECT_NE(blankCode, 0);
    EXPECT_TRUE(blankAnswer.contains(QLatin1String("com.voxquill.Services1.Error.NoText")))
        << blankAnswer.toStdString();
    EXPECT_TRUE(blankAnswer.contains(QLatin1String("There is no text to transform."))) << blankAnswer.toStdString();

    ASSERT_NO_FATAL_FAILURE(typeLine());
    ASSERT_NO_FATAL_FAILURE(selectHello());
    const auto [code, said] = runOnDesktop(QStringLiteral(VQ_APP_BINARY),
                                           {QStringLiteral("--transform"), QStringLiteral("polish")});
    EXPECT_EQ(code, 0) << said.toStdString();
    EXPECT_TRUE(appLogHas("Transform polish requested by another application (5 chars)")) << appLog().toStdString();

    // The fake holds its answer from the moment the request reaches it.
    ASSERT_TRUE(waitUntil([&] { return transformBodies().size() == 1; }, kDeliveryMs)) << appLog().toStdString();
    const auto [busyCode, busyAnswer] = callPolish(QStringLiteral(R"("another text")"));
    EXPECT_EQ(busyCode, 0) << "a request while busy was answered with an error: " << busyAnswer.toStdString();
    EXPECT_TRUE(appLogHas("Transform polish requested by another application (12 chars)")) << appLog().toStdString();
    ASSERT_FALSE(appLog().contains("Transform polish replaced the selection"))
        << "the first rewrite ended before the second request: it did not come while busy";

    EXPECT_TRUE(waitUntil([&] { return editor.text() == kRewritten; }, kDeliveryMs))
        << "mousepad holds \"" << editor.text().toStdString() << "\"\n"
        << appLog().toStdString();
    EXPECT_TRUE(appLogHas("Transform polish replaced the selection")) << appLog().toStdString();
    const QList<QJsonObject> bodies = transformBodies();
    ASSERT_EQ(bodies.size(), 1) << "the request that came while busy was not dropped";
    EXPECT_EQ(bodies[0].value(QStringLiteral("text")).toString(), QStringLiteral("hello"));
    expectClipboardKept();
}

// The person selects another word while the service works: the rewrite is not written over it
// but left on the clipboard, with a message saying so.
TEST_F(TransformRequestsTest, ASelectionChangedMeanwhileGetsTheRewriteOnTheClipboard)
{
    bindPolishKey();
    ASSERT_NO_FATAL_FAILURE(seedClipboard());
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_NO_FATAL_FAILURE(typeLine());
    ASSERT_NO_FATAL_FAILURE(selectHello());
    xdotool({QStringLiteral("key"), QStringLiteral("F8")});
    ASSERT_TRUE(waitUntil([&] { return transformBodies().size() == 1; }, kDeliveryMs)) << appLog().toStdString();

    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+End"), QStringLiteral("shift+Left"),
             QStringLiteral("shift+Left"), QStringLiteral("shift+Left"), QStringLiteral("shift+Left"),
             QStringLiteral("shift+Left")});
    ASSERT_TRUE(waitUntil([] { return xclipPrimary({QStringLiteral("-o")}) == QByteArray("world"); }, 15000));
    ASSERT_FALSE(appLog().contains("Transform write-back skipped"))
        << "the rewrite came back before the selection changed: it did not change meanwhile";

    EXPECT_TRUE(appLogHas("Transform write-back skipped: the selection changed", kDeliveryMs))
        << appLog().toStdString();
    EXPECT_TRUE(appLogHas("message pill.msg.copiedInstead raised")) << appLog().toStdString();
    EXPECT_TRUE(waitUntil([&] { return clipboard(QStringLiteral("UTF8_STRING")) == "HELLO"; }, 15000))
        << "the clipboard holds \"" << clipboard(QStringLiteral("UTF8_STRING")).toStdString() << "\"";
    EXPECT_EQ(editor.text(), kLine);
    EXPECT_FALSE(appLog().contains("Transform polish replaced the selection"));
}

} // namespace
