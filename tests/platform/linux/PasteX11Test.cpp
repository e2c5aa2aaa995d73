// A paste into mousepad on the virtual display with the real workspace, injector, accessibility
// layer and clipboard, while xclip owns the person's clipboard. What landed is read back by
// pyatspi and the clipboard by xclip.
#include "X11Peers.h"

#include "delivery/CursorPaster.h"
#include "platform/Accessibility.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>

#include <csignal>

using namespace vq;
using namespace vq::test;

namespace {

class PasteX11Test : public X11Test {
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        ASSERT_TRUE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) << "the session-bus fixture did not start";
        ASSERT_NO_FATAL_FAILURE(setAccessibilityBus(true));
        workspace = makeWorkspace();
        injector = makeKeyInjector();
        accessibility = makeAccessibility();
        reader = makeClipboardReader();
        paster = std::make_unique<CursorPaster>(CursorPaster::Links{
            *workspace, *injector, *accessibility, *reader, *QGuiApplication::clipboard(), Clock::shared(),
            [] { return false; }, QCoreApplication::applicationPid()});
    }

    void TearDown() override
    {
        paster.reset();
        if (editor.state() != QProcess::NotRunning) {
            editor.kill();
            editor.waitForFinished(5000);
        }
        accessibility.reset();
        X11Test::TearDown();
    }

    void startEditor()
    {
        editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        editor.start(QStringLiteral("mousepad"), {QStringLiteral("--disable-server")});
        ASSERT_TRUE(editor.waitForStarted(5000));
        ASSERT_TRUE(waitUntil([&] { return pyatspiFocus().value("role").toString() == QStringLiteral("text"); }, 20000))
            << "mousepad's text view never had the focus";
    }

    std::shared_ptr<Workspace> workspace;
    std::shared_ptr<KeyInjector> injector;
    std::shared_ptr<Accessibility> accessibility;
    std::shared_ptr<ClipboardReader> reader;
    std::unique_ptr<CursorPaster> paster;
    QProcess editor;
};

} // namespace

TEST_F(PasteX11Test, LandsInTheEditorAndTheClipboardComesBack)
{
    ASSERT_NO_FATAL_FAILURE(startEditor());
    ASSERT_TRUE(xclip({QStringLiteral("-i")}, QByteArray("keep me")));
    ASSERT_TRUE(waitUntil([] { return xclip({QStringLiteral("-o")}) == QByteArray("keep me"); }));

    const QString text = QStringLiteral("Hello world from the paster.");
    const auto outcome = finish(paster->paste(text, std::nullopt, QStringLiteral("test")), 10000);
    EXPECT_EQ(outcome, PasteRoute::Outcome::of(PasteRoute::Outcome::Kind::pasted)) << outcome.name().toStdString();
    EXPECT_EQ(pyatspiFocus().value("text").toString(), text);
    EXPECT_TRUE(waitUntil([] { return xclip({QStringLiteral("-o")}) == QByteArray("keep me"); }, 3000))
        << "the clipboard is the person's again";
}

TEST_F(PasteX11Test, TheTargetGoneLeavesTheTextOnTheClipboard)
{
    ASSERT_NO_FATAL_FAILURE(startEditor());
    const auto front = workspace->frontApplication();
    ASSERT_TRUE(front);
    editor.kill();
    editor.waitForFinished(5000);
    ASSERT_TRUE(waitUntil([&] { return !workspace->isRunning(*front); }));

    const auto outcome = finish(paster->paste(QStringLiteral("nowhere to go"), front, QStringLiteral("test")), 10000);
    EXPECT_EQ(outcome, PasteRoute::Outcome::copiedOnly(PasteRoute::Reason::targetGone));
    EXPECT_EQ(xclip({QStringLiteral("-o")}), QByteArray("nowhere to go"));
}
