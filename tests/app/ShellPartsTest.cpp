// The application object, taskbar presence, the main menu's shortcuts, URL texts and the
// silent-relaunch mark.
#include "app/Application.h"
#include "app/DockPresence.h"
#include "app/MainMenu.h"
#include "app/TransformOption.h"
#include "app/launch/SchemeUrl.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "diagnostics/Diagnostics.h"
#include "fakes/FakeAppActivation.h"
#include "history/HistoryStore.h"
#include "settings/Settings.h"
#include "shell/LiveAppServices.h"
#include "support/HistoryLinks.h"
#include "support/TestClock.h"
#include "support/TestStrings.h"
#include "update/UpdateBreaker.h"
#include "window/MainWindowController.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

using namespace vq;
using Policy = AppActivation::Policy;

namespace {

// --- the silent-relaunch mark --------------------------------------------------------------

struct RelaunchCase {
    const char* name;
    // Subtracted from the clock's present time, so -1.0 gives a stamp one second in the future.
    std::optional<double> secondsAgo; // none: no stamp; the stamp is now minus this
    // Written without regard to the clock, for values such as 0 and -5 that are no usable time.
    // With both optionals empty the key is not set.
    std::optional<double> rawStamp; // a stamp given as is
    bool silent;
};

class UpdateBreakerTest : public test::ClockTest { };

TEST_F(UpdateBreakerTest, SilentRelaunchMark)
{
    // Only a stamp from now back to just under 600 s counts: 599.9 is silent, 600.0 is not. A
    // stamp of zero, below zero or later than now is refused.
    const RelaunchCase cases[] = {
        {"absent", std::nullopt, std::nullopt, false}, {"zero", std::nullopt, 0.0, false},
        {"negative", std::nullopt, -5.0, false},       {"in the future", -1.0, std::nullopt, false},
        {"just now", 0.0, std::nullopt, true},         {"599.9 s ago", 599.9, std::nullopt, true},
        {"600 s ago", 600.0, std::nullopt, false},
    };
    for (const RelaunchCase& c : cases) {
        Defaults defaults;
        const QString key = QStringLiteral("update.silentRelaunchAt");
        // The stamp is kept in seconds as a double while the clock gives milliseconds, hence the
        // division; the fraction is what lets 599.9 differ from 600.
        if (c.secondsAgo)
            defaults.set(key, double(clock->wallMs()) / 1000.0 - *c.secondsAgo);
        if (c.rawStamp)
            defaults.set(key, *c.rawStamp);
        UpdateBreaker breaker(defaults);
        EXPECT_EQ(breaker.takeSilentRelaunch(clock->now()), c.silent) << c.name;
        EXPECT_FALSE(defaults.contains(key)) << c.name << ": the mark is removed whatever its value";
        // For the two silent cases this is the real check: the first take answers true and uses up
        // the mark, so one relaunch cannot count twice.
        EXPECT_FALSE(breaker.takeSilentRelaunch(clock->now())) << c.name << ": a second take finds nothing";
    }
}

// --- URL texts -----------------------------------------------------------------------------

TEST(SchemeUrl, SchemeAndHostAsWritten)
{
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        const char* described;
    };
    // The host loses its user info, up to the last @ (a@b@auth gives auth), and its port, even one
    // that is no number. Brackets of an IPv6 host stay. Without "//" there is no host, so
    // voxquill:open has an empty one. A scheme that starts with a digit or holds a space counts as
    // none, which describe() writes as "?". Path, query and fragment do not appear in describe(),
    // so a code in the query stays out of it.
    const Case cases[] = {
        {"voxquill://open", "voxquill", "open", "voxquill://open"},
        {"VoxQuill://OPEN?x=1#f", "VoxQuill", "OPEN", "VoxQuill://OPEN"},
        {"voxquill://auth/path?code=secret", "voxquill", "auth", "voxquill://auth"},
        {"voxquill://user:pw@auth:8080/x", "voxquill", "auth", "voxquill://auth"},
        {"voxquill://[::1]:80/", "voxquill", "[::1]", "voxquill://[::1]"},
        {"voxquill:open", "voxquill", "", "voxquill://"},
        {"voxquill:///open", "voxquill", "", "voxquill://"},
        {"no scheme here", "", "", "?://"},
        {"1abc://host", "", "", "?://"},
        {"//host/only", "", "host", "?://host"},
        {"", "", "", "?://"},
        {"voxquill://", "voxquill", "", "voxquill://"},
        {"voxquill://%6Fpen", "voxquill", "%6Fpen", "voxquill://%6Fpen"}, // not the open command
        {"voxquill://auth:notaport?code=1", "voxquill", "auth", "voxquill://auth"},
        {"voxquill://a@b@auth/x", "voxquill", "auth", "voxquill://auth"},
        {"voxquill://[::1/x", "voxquill", "[::1", "voxquill://[::1"},
        {"vox quill://open", "", "", "?://"},
    };
    for (const Case& c : cases) {
        const SchemeUrl url(QString::fromLatin1(c.text));
        // Scheme and host are compared exactly, capitals included. An empty expected text matches
        // a null QString as well as an empty one.
        EXPECT_EQ(url.scheme(), QLatin1String(c.scheme)) << c.text;
        EXPECT_EQ(url.host(), QLatin1String(c.host)) << c.text;
        EXPECT_EQ(url.describe(), QLatin1String(c.described)) << c.text;
    }
}

TEST(SchemeUrl, TheLogSeesAShortenedHostOfAnOversizedLink)
{
    // Far above the 64 characters that describe() keeps, so the full host and the shortened one
    // cannot be confused.
    const QString host(100'000, u'h');
    const SchemeUrl url(QStringLiteral("voxquill://") + host + QStringLiteral("?code=secret"));
    // Only the description is shortened; host() still answers all 100,000 characters.
    EXPECT_EQ(url.host(), host);
    EXPECT_EQ(url.describe(), QStringLiteral("voxquill://") + host.left(64) + QStringLiteral("…"));
    // The scheme has a limit of its own: 200 characters become 64 and an ellipsis, and the short
    // host after it stays whole.
    EXPECT_EQ(SchemeUrl(QString(200, u'v') + QStringLiteral("://open")).describe(),
              QString(64, u'v') + QStringLiteral("…://open"));
}

TEST(SchemeUrl, ArgumentsKeepTheirCaseAndEncodeWhatAUrlCannotHold)
{
    // Capitals and the characters ? and = pass through unchanged.
    EXPECT_EQ(SchemeUrl::fromArgument("voxquill://OPEN?a=b"), QStringLiteral("voxquill://OPEN?a=b"));
    // Encoding goes byte by byte: the space becomes %20, the newline %0A, and the two UTF-8 bytes
    // of é become %C3%A9.
    EXPECT_EQ(SchemeUrl::fromArgument("voxquill://auth?x=a b\n\xc3\xa9"),
              QStringLiteral("voxquill://auth?x=a%20b%0A%C3%A9"));
    // Bytes that are no UTF-8, a terminal's escape and a NUL's neighbours all become printable text.
    EXPECT_EQ(SchemeUrl::fromArgument("voxquill://\xff\x1b[2Jopen\x7f\x01"),
              QStringLiteral("voxquill://%FF%1B[2Jopen%7F%01"));
    // Parsing does not decode again, so the host keeps the percent form that the argument was
    // given.
    EXPECT_EQ(SchemeUrl(SchemeUrl::fromArgument("voxquill://op\xc3\xa9n")).host(), QStringLiteral("op%C3%A9n"));
}

// --- the transform option --------------------------------------------------------------------

TEST(TransformOption, OneKnownNameOnceOrARefusal)
{
    using Method = TextServices::Method;
    // Refusals are compared as whole texts, so a refusal that quoted the argument would fail here.
    // That matters for the case with odd bytes, whose escape sequence must not reach a terminal.
    const QString usage = QStringLiteral("--transform takes proofread, polish, prompt or nativize");
    const QString twice = QStringLiteral("--transform is given more than once");
    struct Case {
        const char* name;
        QList<QByteArray> arguments;
        std::optional<Method> method; // when taken
        QString refusal; // when refused; neither: the option is not given
    };
    // Names match exactly: capitals, a trailing space or a stray byte lead to the usage text. The
    // joined form with = counts as the option given wrongly, not as absent. The repeat check comes
    // before the name check, so "--transform --transform" is refused as given twice, and so is a
    // repeat of the same name.
    const Case cases[] = {
        {"no option", {"voxquill://open", "-platform", "xcb"}, {}, {}},
        {"each name", {"--transform", "proofread"}, Method::proofread, {}},
        {"among other arguments", {"-style", "x", "--transform", "nativize", "voxquill://open"}, Method::nativize, {}},
        {"prompt", {"--transform", "prompt"}, Method::prompt, {}},
        {"polish", {"--transform", "polish"}, Method::polish, {}},
        {"missing name", {"--transform"}, {}, usage},
        {"empty name", {"--transform", ""}, {}, usage},
        {"unknown name", {"--transform", "shout"}, {}, usage},
        {"name in capitals", {"--transform", "Polish"}, {}, usage},
        {"name with a trailing space", {"--transform", "polish "}, {}, usage},
        {"name with odd bytes", {"--transform", QByteArray("pol\xffish\x1b[2J")}, {}, usage},
        {"name joined by =", {"--transform=polish"}, {}, usage},
        {"the option as its own name", {"--transform", "--transform"}, {}, twice},
        {"repeated", {"--transform", "polish", "--transform", "prompt"}, {}, twice},
        {"repeated alike", {"--transform", "polish", "--transform", "polish"}, {}, twice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = TransformOption::parse(c.arguments);
        // An absent option is an empty optional, distinct from a refusal, which is a present
        // result holding an error. A caller must look at the optional first and at ok() second.
        if (!c.method && c.refusal.isEmpty()) {
            EXPECT_FALSE(parsed.has_value());
            continue;
        }
        ASSERT_TRUE(parsed.has_value());
        if (c.method) {
            ASSERT_TRUE(parsed->ok()) << parsed->error().toStdString();
            EXPECT_EQ(parsed->value(), *c.method);
        } else {
            ASSERT_FALSE(parsed->ok());
            EXPECT_EQ(parsed->error(), c.refusal);
        }
    }
}

// --- the application object ----------------------------------------------------------------

class RecordingDelegate final : public ApplicationDelegate {
public:
    // All callbacks write to this one list, so a test can check their order across methods and not
    // just their number.
    QStringList calls;
    // What the next termination request is answered with; a test may change it between requests.
    TerminateReply reply = TerminateReply::now;
    void applicationDidFinishLaunching() override { calls << "launched"; }
    void applicationOpenUrls(const QList<SchemeUrl>& urls) override
    {
        for (const SchemeUrl& u : urls)
            calls << "open " + u.text();
    }
    bool applicationShouldHandleReopen(bool visible) override
    {
        // The bool is formatted as a number, so false reads "reopen 0".
        calls << QStringLiteral("reopen %1").arg(visible);
        return true;
    }
    TerminateReply applicationShouldTerminate() override
    {
        calls << "shouldTerminate";
        return reply;
    }
};

TEST(Application, WhatArrivesBeforeLaunchingFinishedIsDeliveredAfterIt)
{
    Application app;
    RecordingDelegate delegate;
    app.setDelegate(&delegate);
    // Nothing has launched yet, so both this link and the reopen below must be held back; the
    // empty list after them proves it.
    app.open({SchemeUrl(QStringLiteral("voxquill://open"))});
    app.reopen(true);
    EXPECT_TRUE(delegate.calls.isEmpty());
    app.finishLaunching();
    // The order of delivery is not the order of arrival: the launch comes first, then the reopen,
    // then the links, although the link came before the reopen. The delegate is also told 0
    // although reopen() was given true, so that argument is not simply passed on.
    EXPECT_EQ(delegate.calls, (QStringList{"launched", "reopen 0", "open voxquill://open"}));
    app.open({SchemeUrl(QStringLiteral("a://b")), SchemeUrl(QStringLiteral("c://d"))});
    // The first three entries are the ones from the launch. After it, links reach the delegate
    // without waiting, in the order given.
    EXPECT_EQ(delegate.calls.mid(3), (QStringList{"open a://b", "open c://d"}));
}

TEST(Application, TerminateNowOrAfterTheReply)
{
    Application app;
    RecordingDelegate delegate;
    int quits = 0;
    app.setDelegate(&delegate);
    // Counting stands in for really quitting, which would end the test process.
    app.setQuitAction([&] { ++quits; });
    app.terminate();
    EXPECT_EQ(quits, 1);

    delegate.reply = ApplicationDelegate::TerminateReply::later;
    app.terminate();
    app.terminate();
    // Three calls to terminate() gave two questions: one answered now, one answered later. The
    // third call came while the reply was still owed and did not ask again.
    EXPECT_EQ(delegate.calls.count("shouldTerminate"), 2) << "the second request waits for the reply";
    EXPECT_EQ(quits, 1);
    // A refusal must also clear the waiting state, or the next terminate() would be swallowed like
    // the repeated one above.
    app.replyToApplicationShouldTerminate(false);
    EXPECT_EQ(quits, 1);
    app.terminate();
    // The request just made was again answered with later, so it is this reply that runs the quit
    // action, for the second time in the test.
    app.replyToApplicationShouldTerminate(true);
    EXPECT_EQ(quits, 2);
}

// --- taskbar presence ----------------------------------------------------------------------

class DockPresenceTest : public ::testing::Test {
protected:
    // The members are declared further down but are all built before this body runs, so they can
    // be wired here. The wiring is what lets a changed setting reach the dock without a call to
    // apply() in the test.
    DockPresenceTest() { LiveAppServices::connectNeighbours(*settings, history, dock(), window); }
    // Runs the pending events, and with them a switch to accessory that was put off.
    static void nextTurn() { QCoreApplication::processEvents(); }

    // Declaration order matters here: the dock, the settings and the window hold on to these two,
    // so they must be built first and destroyed last.
    std::shared_ptr<Defaults> defaults = std::make_shared<Defaults>();
    std::shared_ptr<test::FakeAppActivation> activation = std::make_shared<test::FakeAppActivation>();
    ScopedShared<Defaults> defaultsScope{defaults};
    // Built on the fake activation, which records each policy change instead of touching the real
    // taskbar.
    ScopedShared<DockPresence> dockScope{std::make_shared<DockPresence>(*activation)};
    ScopedShared<Settings> settings{std::make_shared<Settings>(*defaults)};
    HistoryStore history{HistoryStore::defaultRoot(), test::historyLinks(), Clock::shared()};
    MainWindowController window{*activation};
    DockPresence& dock() { return *dockScope; }
};

TEST_F(DockPresenceTest, AccessoryFromLaunchWhenNothingAsksForThePresence)
{
    dock().apply();
    EXPECT_TRUE(activation->policyChanges.isEmpty()) << "turning it off waits a turn";
    nextTurn();
    EXPECT_EQ(activation->policyChanges, (QList<Policy>{Policy::accessory}));
}

TEST_F(DockPresenceTest, OnAtOnceAndAQuickSecondCallKeepsIt)
{
    dock().apply(); // everything false: off is scheduled
    dock().windowIsOpen = true;
    dock().apply(); // on at once
    // Checked before any turn has run: switching on is immediate, only switching off waits.
    EXPECT_EQ(activation->policy(), Policy::regular);
    nextTurn();
    // The turn did run the scheduled off, but the presence was wanted again by then. A list with
    // accessory in it would mean a visible flicker.
    EXPECT_EQ(activation->policyChanges, (QList<Policy>{Policy::regular})) << "the deferred off was skipped";
}

TEST_F(DockPresenceTest, TheHintKeepsThePresenceUntilItCloses)
{
    dock().windowIsOpen = true;
    dock().apply();
    // Closing the window for the first time: the hint opens before the flag clears.
    dock().hintIsShowing = true;
    // One of the two flags is true at each apply() from here until the hint closes, so no switch
    // to accessory is due. Clearing the window flag first would leave a moment with neither.
    dock().apply();
    dock().windowIsOpen = false;
    dock().apply();
    nextTurn();
    EXPECT_EQ(activation->policy(), Policy::regular);
    dock().hintIsShowing = false;
    dock().apply();
    nextTurn();
    EXPECT_EQ(activation->policy(), Policy::accessory);
}

TEST_F(DockPresenceTest, TheSettingShowsAtOnceAndHidesOnTheNextTurn)
{
    // No apply() here: the change travels through the wiring made in the fixture's constructor.
    settings->setShowDockIcon(true);
    EXPECT_EQ(activation->policyChanges, (QList<Policy>{Policy::regular}));
    settings->setShowDockIcon(false);
    // Still regular, because the off is only scheduled until the next turn.
    EXPECT_EQ(activation->policy(), Policy::regular);
    nextTurn();
    EXPECT_EQ(activation->policy(), Policy::accessory);
}

// --- the main menu -------------------------------------------------------------------------

TEST(MainMenu, TwoMenusWithTheirKeys)
{
    const QList<MainMenu::Menu> menus = MainMenu::menus();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_TRUE(menus[0].titleKey.isEmpty());
    ASSERT_EQ(menus[0].items.size(), 1);
    EXPECT_EQ(menus[0].items[0].titleKey, QStringLiteral("appMenu.quit %@"));
    // The key carries a %@ placeholder, which title() fills with the application's name.
    EXPECT_EQ(MainMenu::title(menus[0].items[0]), QStringLiteral("Quit Voxquill"));
    EXPECT_EQ(MainMenu::title(menus[1].items[0]), QStringLiteral("Undo"));
    EXPECT_EQ(menus[0].items[0].keys, QKeySequence(QStringLiteral("Ctrl+Q")));
    EXPECT_EQ(menus[1].titleKey, QStringLiteral("appMenu.edit"));
    QStringList rows;
    // Flattens each item to its key and shortcut, so one comparison covers order, separators and
    // keys. toString() gives the portable form, the same on every platform.
    for (const MainMenu::Item& item : menus[1].items)
        rows << (item.isSeparator() ? QStringLiteral("-") : item.titleKey + " " + item.keys.toString());
    EXPECT_EQ(
        rows,
        (QStringList{"appMenu.edit.undo Ctrl+Z", "appMenu.edit.redo Ctrl+Shift+Z", "-", "appMenu.edit.cut Ctrl+X",
                     "appMenu.edit.copy Ctrl+C", "appMenu.edit.paste Ctrl+V", "-", "appMenu.edit.selectAll Ctrl+A"}));
}

TEST(MainMenu, CtrlQTakesTheQuitPathFromAnyWindow)
{
    // Makes this object the one that Application::shared() answers during the test, so the
    // shortcut ends at the delegate and counter set below.
    ScopedShared<Application> application{std::make_shared<Application>()};
    RecordingDelegate delegate;
    int quits = 0;
    Application::shared().setDelegate(&delegate);
    Application::shared().setQuitAction([&] { ++quits; });
    MainMenu::install();
    MainMenu::install(); // once only: a second install adds no second shortcut
    // A plain widget that the menu was never told about, standing for any window.
    QLineEdit field;
    field.show();
    QTest::keyClick(&field, Qt::Key_Q, Qt::ControlModifier);
    // The key passes through terminate(): the delegate is asked once, answers now, and the quit
    // action runs once.
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(delegate.calls, QStringList{"shouldTerminate"});
    // The delegate is declared after the application and so is destroyed before it; without this
    // the application would be left with a dangling pointer.
    Application::shared().setDelegate(nullptr);
}

TEST(MainMenu, EditingCommandsActOnTheFocusedField)
{
    MainMenu::install();
    QLineEdit field;
    field.show();
    field.activateWindow();
    field.setFocus();
    // Activation and focus take effect through events, so these must run before the focus is
    // checked.
    QCoreApplication::processEvents();
    // The commands find their target through the focus, so without it the rest of the test would
    // say nothing.
    ASSERT_EQ(QGuiApplication::focusObject(), &field);
    // setText() also clears the field's undo history, so the undo below can only take back the
    // cut.
    field.setText(QStringLiteral("hello"));
    EXPECT_TRUE(MainMenu::perform(MainMenu::Command::selectAll));
    EXPECT_EQ(field.selectedText(), QStringLiteral("hello"));
    // Cut needs the selection made just above; with nothing selected the text would stay.
    EXPECT_TRUE(MainMenu::perform(MainMenu::Command::cut));
    EXPECT_EQ(field.text(), QString());
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier); // undo through the shortcut
    EXPECT_EQ(field.text(), QStringLiteral("hello"));
    // Redo repeats the cut that was undone, which empties the field again.
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(field.text(), QString());
}

} // namespace

namespace {

TEST(InstallId, MadeOnceAndKept)
{
    Defaults defaults;
    Diagnostics::Links links;
    links.defaults = &defaults;
    // The reporter is a temporary and gone after this line, so the id can only survive in the
    // defaults.
    const QString id = Diagnostics(links).installId();
    // fromString() gives a null UUID for malformed text, so this checks the form of the id as well
    // as its presence.
    EXPECT_FALSE(QUuid::fromString(id).isNull());
    EXPECT_EQ(defaults.string(QStringLiteral("diagnostics.installId")), id);
    EXPECT_EQ(Diagnostics(links).installId(), id) << "a later reporter reads the kept id";
}

} // namespace
