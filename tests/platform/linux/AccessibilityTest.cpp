// The focused field over AT-SPI against real applications on the virtual display: mousepad (GTK)
// and a small Qt window with a password field. The accessibility bus is turned on before they
// start, as the application's prompt does. What our layer reads is checked against pyatspi, an
// independent reader in its own process.
#include "X11Peers.h"

#include "delivery/ContextSnapshot.h"
#include "delivery/paste/FocusedField.h"
#include "platform/Accessibility.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>

#include <csignal>
#include <unistd.h>

using namespace vq;
using namespace vq::test;

namespace {

class AccessibilityTest : public X11Test {
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        ASSERT_TRUE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) << "the session-bus fixture did not start";
        ASSERT_NO_FATAL_FAILURE(setAccessibilityBus(true));
        m_accessibility = makeAccessibility();
    }

    void TearDown() override
    {
        for (QProcess* p : {&m_editor, &m_fields}) {
            if (p->state() != QProcess::NotRunning) {
                ::kill(pid_t(p->processId()), SIGCONT);
                p->kill();
                p->waitForFinished(5000);
            }
        }
        m_accessibility.reset();
        X11Test::TearDown();
    }

    std::optional<Accessibility::Focus> read(std::optional<qint64> frontPid = {})
    {
        Accessibility::Request request;
        request.value = true;
        request.selection = true;
        request.windowTitle = true;
        request.frontPid = frontPid;
        return finish(m_accessibility->focused(request), 5000);
    }

    // Starts a fresh mousepad (its own settings in this test's HOME, no shared instance) and
    // waits until its text view holds the focus: two readings in a row give the same text field,
    // as a window still being mapped can drop the focus for a moment after first giving it.
    void startEditor()
    {
        m_editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_editor.start(QStringLiteral("mousepad"), {QStringLiteral("--disable-server")});
        ASSERT_TRUE(m_editor.waitForStarted(5000));
        std::optional<Accessibility::Focus> last;
        ASSERT_TRUE(waitUntil(
            [&] {
                auto focus = read();
                const bool text = focus && focus->kind == Accessibility::Kind::text && focus->value;
                const bool settled = text && last && last->identity == focus->identity;
                last = text ? std::move(focus) : std::nullopt;
                return settled;
            },
            20000))
            << "mousepad's text view never held the focus";
        m_editorFocus = last;
    }

    void startFields(const QString& focused)
    {
        m_fields.start(QStringLiteral(VQ_FIELDS_WINDOW_PATH), {focused});
        ASSERT_TRUE(m_fields.waitForStarted(5000));
        ASSERT_TRUE(waitUntil(
            [&] {
                const auto focus = read(m_fields.processId());
                return focus && focus->windowTitle == QStringLiteral("Fields");
            },
            20000))
            << "the fields window never had the focus";
    }

    std::shared_ptr<Accessibility> m_accessibility;
    std::optional<Accessibility::Focus> m_editorFocus;
    QProcess m_editor;
    QProcess m_fields;
};

TEST_F(AccessibilityTest, EditorTextIsReadTheSameTwiceAndGrowsAsTyped)
{
    ASSERT_NO_FATAL_FAILURE(startEditor());
    ASSERT_EQ(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                       QStringLiteral("Hello brave")}),
              0);
    ASSERT_TRUE(waitUntil([&] {
        const auto f = read();
        return f && f->value == QStringLiteral("Hello brave");
    }));
    const auto first = read();
    const auto second = read(m_editor.processId());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->identity, second->identity);
    EXPECT_EQ(second->value, QStringLiteral("Hello brave"));
    EXPECT_EQ(first->selection, (Accessibility::Range{11, 0})) << "the caret after the typed text";
    EXPECT_FALSE(first->ownProcess);
    ASSERT_TRUE(first->windowTitle);
    EXPECT_TRUE(first->windowTitle->contains(QStringLiteral("Mousepad"))) << first->windowTitle->toStdString();

    const QJsonObject independent = pyatspiFocus();
    EXPECT_EQ(independent.value("role").toString(), QStringLiteral("text"));
    EXPECT_EQ(independent.value("text").toString(), QStringLiteral("Hello brave"));

    // Typed text grows the value; a character outside the BMP counts as two UTF-16 units.
    ASSERT_EQ(
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral(" world ")}),
        0);
    const QString plain = QStringLiteral("Hello brave world ");
    const QString full = QString::fromUtf8("Hello brave world \xF0\x9F\x98\x80");
    ASSERT_TRUE(waitUntil([&] {
        const auto f = read();
        return f && f->value == plain;
    }));
    // xdotool types a character the keymap lacks by binding it to a spare keycode for a moment; a
    // busy editor can read the key after the binding is undone and drop it. Type it again only
    // while the field shows it missing, so it is never typed twice.
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_EQ(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("200"),
                           QString::fromUtf8("\xF0\x9F\x98\x80")}),
                  0);
        if (waitUntil([&] {
                const auto f = read();
                return f && f->value != plain;
            }))
            break;
    }
    const auto grown = finish(FocusedField::probe(*m_accessibility), 5000);
    ASSERT_TRUE(grown);
    EXPECT_EQ(grown->elementHash, first->identity);
    EXPECT_EQ(grown->value, full);
    EXPECT_EQ(pyatspiFocus().value("text").toString(), *grown->value);

    // The context snapshot splits at the caret: put it after "Hello".
    ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("Home")}), 0);
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("Right")}), 0);
    ASSERT_TRUE(waitUntil([&] {
        const auto f = read();
        return f && f->selection == Accessibility::Range{5, 0};
    }));
    const auto capture = finish(ContextSnapshot::capture(*m_accessibility, QStringLiteral("Mousepad")), 5000);
    EXPECT_EQ(capture.focusedElement, first->identity);
    EXPECT_EQ(capture.beforeCursor, QStringLiteral("Hello"));
    EXPECT_EQ(capture.afterCursor, QString::fromUtf8(" brave world \xF0\x9F\x98\x80"));
}

TEST_F(AccessibilityTest, MovingTheFocusChangesTheIdentity)
{
    ASSERT_NO_FATAL_FAILURE(startEditor());
    const auto editor = m_editorFocus;
    // The search bar takes the focus.
    ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+f")}), 0);
    ASSERT_TRUE(waitUntil([&] {
        const auto f = read();
        return f && f->identity != editor->identity;
    })) << "the focus never moved";
    ASSERT_EQ(xdotool({QStringLiteral("type"), QStringLiteral("needle")}), 0);
    ASSERT_TRUE(waitUntil([&] {
        const auto f = read();
        return f && f->value == QStringLiteral("needle");
    }));
    EXPECT_EQ(pyatspiFocus().value("text").toString(), QStringLiteral("needle"));
    // Back in the text view: its identity again.
    ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}), 0);
    ASSERT_TRUE(waitUntil([&] {
        const auto f = read();
        return f && f->identity == editor->identity;
    }));
}

TEST_F(AccessibilityTest, PasswordFieldGivesItsIdentityAndNoValue)
{
    ASSERT_NO_FATAL_FAILURE(startFields(QStringLiteral("password")));
    const auto password = read();
    ASSERT_TRUE(password);
    EXPECT_EQ(password->kind, Accessibility::Kind::secure);
    EXPECT_EQ(password->value, std::nullopt);
    EXPECT_EQ(pyatspiFocus().value("role").toString(), QStringLiteral("password text"));
    const auto probe = finish(FocusedField::probe(*m_accessibility), 5000);
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->elementHash, password->identity);
    EXPECT_EQ(probe->value, std::nullopt);
    const auto capture = finish(ContextSnapshot::capture(*m_accessibility, QStringLiteral("Fields")), 5000);
    EXPECT_EQ(capture.focusedElement, password->identity);
    EXPECT_EQ(capture.fieldValue, std::nullopt);

    // The plain field of the same toolkit is read.
    ASSERT_EQ(xdotool({QStringLiteral("key"), QStringLiteral("shift+Tab")}), 0);
    ASSERT_TRUE(waitUntil([&] {
        const auto f = read();
        return f && f->value == QStringLiteral("Ada Lovelace");
    }));
    EXPECT_NE(read()->identity, password->identity);
}

TEST_F(AccessibilityTest, NothingFocusedGivesNone)
{
    // No other application has a window: no reading, and no wait for one.
    EXPECT_EQ(read(), std::nullopt);
    EXPECT_EQ(finish(FocusedField::probe(*m_accessibility), 5000), std::nullopt);
}

TEST_F(AccessibilityTest, OwnFieldIsReadFromQtWithoutWaiting)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Own"));
    QLineEdit field(&window);
    field.setText(QStringLiteral("our own text"));
    window.show();
    window.activateWindow();
    field.setFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWindow() != nullptr; }, 10000));
    field.setCursorPosition(3);

    Accessibility::Request request;
    request.value = true;
    request.selection = true;
    auto task = m_accessibility->focused(request);
    ASSERT_TRUE(task.isReady()) << "answered at once, on the main thread";
    const auto focus = finish(std::move(task));
    ASSERT_TRUE(focus);
    EXPECT_TRUE(focus->ownProcess);
    EXPECT_EQ(focus->kind, Accessibility::Kind::text);
    EXPECT_EQ(focus->value, QStringLiteral("our own text"));
    EXPECT_EQ(focus->selection, (Accessibility::Range{3, 0}));

    field.setEchoMode(QLineEdit::Password);
    const auto secure = finish(m_accessibility->focused(request));
    ASSERT_TRUE(secure);
    EXPECT_EQ(secure->kind, Accessibility::Kind::secure);
    EXPECT_EQ(secure->value, std::nullopt);
}

TEST_F(AccessibilityTest, HungApplicationCostsOneBoundedReading)
{
    ASSERT_NO_FATAL_FAILURE(startEditor());
    const qint64 pid = m_editor.processId();
    ASSERT_EQ(::kill(pid_t(pid), SIGSTOP), 0);
    for (const std::optional<qint64>& front : {std::optional<qint64>{}, std::optional<qint64>{pid}}) {
        QElapsedTimer timer;
        timer.start();
        // finish() fails the test when the reading takes longer than this.
        const auto focus = finish(m_accessibility->focused(Accessibility::Request{.value = true, .frontPid = front}),
                                  3000);
        EXPECT_FALSE(focus && focus->value) << "a stopped application answers nothing";
        std::printf("reading with a stopped editor%s: %lld ms\n", front ? " (named in front)" : "",
                    static_cast<long long>(timer.elapsed()));
    }
    ASSERT_EQ(::kill(pid_t(pid), SIGCONT), 0);
    // Named in front, it is asked again and answers once it runs.
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto f = read(pid);
            return f && f->value;
        },
        10000));
}

} // namespace
