// A new person signs in on the real binary: an empty keyring shows the sign-in page, its buttons
// are found over AT-SPI and clicked, or pressed through their press action as a screen reader
// does, a stand-in browser plays the
// provider's pages against the standalone fake, and the session lands in the keyring, read back
// by secret-tool.
#include "WindowReader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace vq::test;

namespace {

const QString kFakeToken = QStringLiteral("fake-session-token");

// An unreadable or absent file gives empty bytes, so a poll on a log that does not exist yet just
// finds no match and tries again. readAll also copes with files under /proc, which report a size
// of zero.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SignInRunsTest : public X11Test {
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        // A fatal failure inside a helper only returns from that helper; this wrapper makes it end
        // SetUp as well.
        ASSERT_NO_FATAL_FAILURE(desktop.startPeers());
        browserLog = desktop.peerPath(QStringLiteral("browser.log"));
        qputenv("VQ_BROWSER_LOG", browserLog.toUtf8());
        // A default that a test can replace before it launches the application, as the cancel test
        // does.
        qputenv("VQ_BROWSER_HOLD", "3");
        // The stand-in browser is this desktop's default for web pages.
        const QString data = qEnvironmentVariable("XDG_DATA_HOME");
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        ASSERT_TRUE(writeFile(
            data + QStringLiteral("/applications/standin-browser.desktop"),
            "[Desktop Entry]\nType=Application\nName=Stand-in Browser\nExec=/usr/bin/python3 " VQ_STANDIN_BROWSER
            " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n"));
        ASSERT_TRUE(writeFile(config + QStringLiteral("/mimeapps.list"),
                              "[Default Applications]\nx-scheme-handler/https=standin-browser.desktop\n"
                              "x-scheme-handler/http=standin-browser.desktop\n"));
    }
    void TearDown() override
    {
        // Quitting comes before the search so that whatever the application writes while ending is
        // searched too. A failed EXPECT does not return, so the rest of the teardown still runs.
        EXPECT_TRUE(desktop.quitApp()) << appLog().toStdString();
        // Nothing under HOME holds the session token.
        const QString home = qEnvironmentVariable("HOME");
        // The Hidden flag matters twice: it lists dot files, and it lets the iterator descend into
        // dot directories such as .config.
        for (QDirIterator it(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
            const QString path = it.next();
            EXPECT_FALSE(readFile(path).contains(kFakeToken.toUtf8())) << "the token is in " << path.toStdString();
        }
        X11Test::TearDown();
    }

    // Only the verification test passes an environment of its own. Callers wrap this in
    // ASSERT_NO_FATAL_FAILURE again, since the inner one ends just this helper.
    void startSignedOut(const QProcessEnvironment& environment = {})
    {
        ASSERT_NO_FATAL_FAILURE(desktop.startSignedOut(environment));
    }
    // The names cross over: press goes to WindowReader::click, while pressAction goes to
    // WindowReader::press, the accessible action. Swapping them in a test changes which way of
    // input it covers.
    bool press(const QString& name, int ms = 30000) { return window.click(name, ms); }
    bool pressAction(const QString& name, int ms = 30000) { return window.press(name, ms); }
    // The kind must match how the field is exposed to assistive tools: password fields are looked
    // up as "password", not as the default "field".
    bool typeInto(const QString& name, const QString& typed, int ms = 30000,
                  const QString& kind = QStringLiteral("field"))
    {
        return window.typeInto(name, typed, ms, kind);
    }
    // Whether the application listens on a TCP port (the loopback listener of a Google sign-in).
    bool listening()
    {
        // ss lists listening TCP sockets with their owners, written like pid=123,fd=7. The comma
        // in the pattern keeps process 123 from matching a line that says pid=1234.
        return output(QStringLiteral("ss"), {QStringLiteral("-Hltnp")}, desktop.environment())
            .contains(QStringLiteral("pid=%1,").arg(desktop.app().processId()));
    }
    bool webEngineMapped()
    {
        // The maps file names each library loaded into the process, so this tells whether the web
        // engine was loaded at all, not whether a page is showing.
        return readFile(QStringLiteral("/proc/%1/maps").arg(desktop.app().processId())).contains("libQt6WebEngine");
    }
    // Takes the beginning of a text and gives back the whole of it; the tests read an empty result
    // as "not on screen".
    QString text(const QString& prefix) { return window.read(QStringLiteral("text"), prefix); }
    QString storedToken()
    {
        // Asks the keyring through a separate program, so a token found here was really stored and
        // is not just held in the application's memory. Both attributes have to match those of the
        // stored item. With no such item the result is empty, which the tests take as signed out.
        return output(QStringLiteral("secret-tool"),
                      {QStringLiteral("lookup"), QStringLiteral("service"), QStringLiteral("com.voxquill.app"),
                       QStringLiteral("account"), QStringLiteral("session-token")},
                      desktop.environment())
            .trimmed();
    }
    // What the fake received, for a failure's message.
    std::string seen() const
    {
        // One line per request, such as "GET /api/v1/auth/username/register"; bodies are left out,
        // so typed passwords do not end up in a failure message.
        QString out;
        for (const QJsonObject& r : desktop.requests())
            out += r.value(QStringLiteral("method")).toString() + QLatin1Char(' ') +
                r.value(QStringLiteral("path")).toString() + QLatin1Char('\n');
        return out.toStdString();
    }
    bool browserLogged(const char* line, int ms = 30000)
    {
        // Each poll searches the whole log from its start, so a line written before the call
        // counts as well. Waiting for a second occurrence of the same text would need a count.
        return waitUntil([&] { return readFile(browserLog).contains(line); }, ms);
    }

    AppDesktop desktop;
    // Members are built in the order they are declared, so desktop has to stay above window, which
    // is constructed from it.
    WindowReader window{desktop};
    QString browserLog;
};

TEST_F(SignInRunsTest, GoogleThroughTheDefaultBrowserAndTheLoopback)
{
    ASSERT_NO_FATAL_FAILURE(startSignedOut());
    // Starting from an empty keyring is what lets the later match prove that this sign-in stored
    // the token.
    EXPECT_TRUE(storedToken().isEmpty());
    ASSERT_TRUE(pressAction(QStringLiteral("Continue with Google"))) << "the sign-in page shows";
    ASSERT_TRUE(browserLogged("open ")) << seen() << appLog().toStdString();
    // This text and the listener below are looked at while the browser has not answered yet, hence
    // before the wait for "page 200".
    EXPECT_EQ(text(QStringLiteral("Waiting for")), QStringLiteral("Waiting for Stand-in Browser…"));
    EXPECT_TRUE(listening()) << "the loopback listener waits for the answer";
    ASSERT_TRUE(browserLogged("page 200", 60000)) << readFile(browserLog).toStdString();
    EXPECT_TRUE(readFile(browserLog + QStringLiteral(".page")).contains("voxquill://open"));
    ASSERT_TRUE(waitUntil([&] { return storedToken() == kFakeToken; }, 30000)) << appLog().toStdString();
    // Polled, because the token's arrival in the keyring does not mean the port is closed at that
    // same instant.
    EXPECT_TRUE(waitUntil([&] { return !listening(); }, 20000)) << "the listener is gone";
    EXPECT_TRUE(desktop.serviceSaw(QStringLiteral("/api/v1/auth/google")));
    EXPECT_FALSE(appLog().contains("fake-google-code")) << "codes are never logged";
}

TEST_F(SignInRunsTest, AppleThroughTheCallbackLinkAfterAForgedOne)
{
    // The browser answers only once the forged link was dealt with, however slow the machine.
    const QString go = desktop.peerPath(QStringLiteral("browser-go"));
    // Set before the launch so that the browser, started later on the application's behalf, can
    // inherit it.
    qputenv("VQ_BROWSER_GO", go.toLocal8Bit());
    ASSERT_NO_FATAL_FAILURE(startSignedOut());
    ASSERT_TRUE(press(QStringLiteral("Continue with Apple")));
    ASSERT_TRUE(browserLogged("open https://appleid.apple.com")) << appLog().toStdString();
    // Any program may open an answer link while the browser waits: this one changes nothing.
    QProcess forged;
    // The second process gets the same desktop environment, so its link concerns the application
    // already running there. Its state value does not belong to the attempt in progress.
    forged.setProcessEnvironment(desktop.environment());
    forged.start(QStringLiteral(VQ_APP_BINARY), {QStringLiteral("voxquill://auth?state=forged.voxquill&id_token=x")});
    EXPECT_TRUE(forged.waitForFinished(30000));
    // Waiting for the refusal comes first: an empty keyring proves something only once the link
    // has been handled.
    EXPECT_TRUE(appLogHas("Refused a sign-in answer for another attempt"));
    EXPECT_TRUE(storedToken().isEmpty());
    // Creating the file is the whole signal; it stays empty, and the temporary QFile closes it at
    // once.
    ASSERT_TRUE(QFile(go).open(QIODevice::WriteOnly));
    ASSERT_TRUE(browserLogged("hand over voxquill://auth", 60000)) << readFile(browserLog).toStdString();
    ASSERT_TRUE(waitUntil([&] { return storedToken() == kFakeToken; }, 30000)) << appLog().toStdString();
    EXPECT_FALSE(appLog().contains("standin-apple-id-token")) << "tokens are never logged";
}

TEST_F(SignInRunsTest, CancelWhileTheBrowserWaits)
{
    // Replaces the 3 from SetUp, so that the browser is still holding when Cancel is pressed.
    qputenv("VQ_BROWSER_HOLD", "60");
    ASSERT_NO_FATAL_FAILURE(startSignedOut());
    ASSERT_TRUE(press(QStringLiteral("Continue with Google")));
    ASSERT_TRUE(browserLogged("open "));
    ASSERT_TRUE(waitUntil([&] { return !text(QStringLiteral("Waiting for")).isEmpty(); }, 20000));
    ASSERT_TRUE(pressAction(QStringLiteral("Cancel")));
    EXPECT_TRUE(waitUntil([&] { return text(QStringLiteral("Waiting for")).isEmpty(); }, 20000))
        << "the waiting row goes";
    EXPECT_TRUE(storedToken().isEmpty());
    // Pressing the button again, rather than only looking for it, shows that a cancelled attempt
    // leaves the page usable.
    EXPECT_TRUE(press(QStringLiteral("Continue with Google"), 5000)) << "the buttons are back";
}

TEST_F(SignInRunsTest, AUsernameAccountIsCreatedAndSignsInOnceItsCodeWasSeen)
{
    const QString password = QStringLiteral("e2e-secret-pass");
    ASSERT_NO_FATAL_FAILURE(startSignedOut());
    ASSERT_TRUE(pressAction(QStringLiteral("Use a username"))) << "the sign-in page shows";
    ASSERT_TRUE(typeInto(QStringLiteral("Username"), QStringLiteral("ada")));
    ASSERT_TRUE(waitUntil([&] { return !text(QStringLiteral("That username is free")).isEmpty(); }, 20000)) << seen();
    // A screen reader finds the password field by its name, as a password text.
    ASSERT_TRUE(typeInto(QStringLiteral("Password"), password, 20000, QStringLiteral("password")));
    // Checked before the account is created, with the fake running unscripted; the verification
    // test below expects the opposite.
    EXPECT_FALSE(webEngineMapped()) << "no verification asked: no web engine";
    ASSERT_TRUE(pressAction(QStringLiteral("Create account"), 20000));
    ASSERT_TRUE(waitUntil([&] { return !text(QStringLiteral("Save your recovery code")).isEmpty(); }, 20000))
        << seen() << appLog().toStdString();
    EXPECT_FALSE(text(QStringLiteral("Recovery code FAKE-REC0-VERY-C0DE")).isEmpty()) << "the code is readable";
    // The token must stay out of the keyring while the recovery code is on screen; pressing
    // Continue is what lets the sign-in finish.
    EXPECT_TRUE(storedToken().isEmpty()) << "signed in only once the code was seen";
    ASSERT_TRUE(pressAction(QStringLiteral("Continue")));
    ASSERT_TRUE(waitUntil([&] { return storedToken() == kFakeToken; }, 30000)) << appLog().toStdString();
    EXPECT_FALSE(appLog().contains(password.toUtf8())) << "passwords are never logged";
    // This spelling differs from the one read off the screen: drop the dashes from
    // FAKE-RECOVERY-CODE, turn each O into 0 and regroup by fours, and it becomes
    // FAKE-REC0-VERY-C0DE.
    EXPECT_FALSE(appLog().contains("FAKE-RECOVERY-CODE")) << "codes are never logged";
    const QString home = qEnvironmentVariable("HOME");
    // TearDown searches HOME for the session token only, so the password needs its own pass here.
    for (QDirIterator it(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        EXPECT_FALSE(readFile(path).contains(password.toUtf8())) << "the password is in " << path.toStdString();
    }
}

TEST_F(SignInRunsTest, AUsernameSignsInAtOnce)
{
    const QString password = QStringLiteral("e2e-secret-pass");
    ASSERT_NO_FATAL_FAILURE(startSignedOut());
    ASSERT_TRUE(pressAction(QStringLiteral("Use a username"))) << "the sign-in page shows";
    // "Sign in" is pressed twice in this test: here it switches to the form for existing accounts,
    // and after the fields are filled it submits them. Waiting for "Welcome back" in between keeps
    // the typing from going into the create form.
    ASSERT_TRUE(pressAction(QStringLiteral("Sign in")));
    ASSERT_TRUE(waitUntil([&] { return !text(QStringLiteral("Welcome back")).isEmpty(); }, 20000));
    ASSERT_TRUE(typeInto(QStringLiteral("Username"), QStringLiteral("ada")));
    ASSERT_TRUE(typeInto(QStringLiteral("Password"), password, 20000, QStringLiteral("password")));
    ASSERT_TRUE(pressAction(QStringLiteral("Sign in"), 20000));
    ASSERT_TRUE(waitUntil([&] { return storedToken() == kFakeToken; }, 30000)) << seen() << appLog().toStdString();
    EXPECT_TRUE(desktop.serviceSaw(QStringLiteral("/api/v1/auth/username/login")));
    EXPECT_FALSE(appLog().contains(password.toUtf8())) << "passwords are never logged";
}

TEST_F(SignInRunsTest, ARecoveryCodeSetsANewPasswordAndSignsInWithTheNewCode)
{
    const QString password = QStringLiteral("e2e-new-password");
    ASSERT_NO_FATAL_FAILURE(startSignedOut());
    ASSERT_TRUE(pressAction(QStringLiteral("Recover it"))) << "the sign-in page shows";
    // Typed in lower case with spaces, and the log is later searched for the start of it in this
    // same form.
    ASSERT_TRUE(typeInto(QStringLiteral("Recovery code"), QStringLiteral("abcd efgh jkmn pqrs")));
    ASSERT_TRUE(pressAction(QStringLiteral("Continue"), 20000));
    ASSERT_TRUE(waitUntil([&] { return !text(QStringLiteral("We found your account")).isEmpty(); }, 20000)) << seen();
    ASSERT_TRUE(typeInto(QStringLiteral("New password"), password, 20000, QStringLiteral("password")));
    ASSERT_TRUE(pressAction(QStringLiteral("Set new password"), 20000));
    ASSERT_TRUE(waitUntil([&] { return !text(QStringLiteral("Recovery code FAKE-REC0-VERY-C0DE")).isEmpty(); }, 20000))
        << seen() << appLog().toStdString();
    // As with a new account, the session is held back until the person confirms having seen the
    // replacement code.
    EXPECT_TRUE(storedToken().isEmpty()) << "signed in only once the new code was seen";
    ASSERT_TRUE(pressAction(QStringLiteral("Done, sign me in")));
    ASSERT_TRUE(waitUntil([&] { return storedToken() == kFakeToken; }, 30000)) << appLog().toStdString();
    EXPECT_FALSE(appLog().contains(password.toUtf8())) << "passwords are never logged";
    EXPECT_FALSE(appLog().contains("abcd efgh")) << "codes are never logged";
}

TEST_F(SignInRunsTest, AUsernameAccountIsCreatedThroughTheVerificationPage)
{
    // The service asks for a verification: the create screen loads the fake's stand-in page, which
    // answers with a token over the page's channel.
    const QString script = desktop.peerPath(QStringLiteral("routes.json"));
    const QJsonObject siteKey{
        {QStringLiteral("method"), QStringLiteral("GET")},
        {QStringLiteral("path"), QStringLiteral("/api/v1/auth/username/register")},
        {QStringLiteral("json"), QJsonObject{{QStringLiteral("turnstileSiteKey"), QStringLiteral("site-key")}}}};
    ASSERT_TRUE(
        writeFile(script, QJsonDocument(QJsonObject{{QStringLiteral("routes"), QJsonArray{siteKey}}}).toJson()));
    // SetUp has already started the fake without a script, so it is restarted with one, before the
    // application launches and can ask it anything.
    ASSERT_NO_FATAL_FAILURE(desktop.restartService({QStringLiteral("--script"), script}));
    // The web engine's sandbox and GPU process cannot run here: the engine runs inside the
    // application, drawing in software; its library frees some objects through a type of another
    // size, which the sanitizers would stop on.
    QProcessEnvironment environment = desktop.environment();
    environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
                       QStringLiteral("--no-sandbox --disable-gpu --single-process"));
    environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    // Sanitizer options are separated by colons, so the new one is appended and those already set
    // stay in force. Without the variable there is nothing to extend.
    if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) +
                               QStringLiteral(":new_delete_type_mismatch=0"));
    const QString password = QStringLiteral("e2e-secret-pass");
    ASSERT_NO_FATAL_FAILURE(startSignedOut(environment));
    ASSERT_TRUE(pressAction(QStringLiteral("Use a username"))) << "the sign-in page shows";
    EXPECT_TRUE(waitUntil([&] { return desktop.serviceSaw(QStringLiteral("/turnstile")); }, 60000))
        << seen() << appLog().toStdString();
    // Also shows that the check can succeed, which gives weight to the test that expects no web
    // engine.
    EXPECT_TRUE(webEngineMapped());
    ASSERT_TRUE(typeInto(QStringLiteral("Username"), QStringLiteral("ada")));
    ASSERT_TRUE(waitUntil([&] { return !text(QStringLiteral("That username is free")).isEmpty(); }, 20000)) << seen();
    ASSERT_TRUE(typeInto(QStringLiteral("Password"), password, 20000, QStringLiteral("password")));
    ASSERT_TRUE(pressAction(QStringLiteral("Create account"), 60000)) << "enabled once the page answered";
    ASSERT_TRUE(waitUntil([&] { return !text(QStringLiteral("Recovery code FAKE-REC0-VERY-C0DE")).isEmpty(); }, 20000))
        << seen() << appLog().toStdString();
    bool tokenSent = false;
    // The same path serves the site key and the registration, so one match on the path is not
    // enough: every request is examined, and a single one carrying the token suffices. Searching
    // the request's whole JSON avoids depending on the name of the field that holds it.
    for (const QJsonObject& r : desktop.requests())
        tokenSent |= r.value(QStringLiteral("path")).toString() == QLatin1String("/api/v1/auth/username/register") &&
            QJsonDocument(r).toJson().contains("fake-turnstile-token");
    EXPECT_TRUE(tokenSent) << seen();
    ASSERT_TRUE(pressAction(QStringLiteral("Continue")));
    ASSERT_TRUE(waitUntil([&] { return storedToken() == kFakeToken; }, 30000)) << appLog().toStdString();
}

} // namespace
