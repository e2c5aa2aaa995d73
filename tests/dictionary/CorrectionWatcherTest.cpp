// The correction watcher on fakes and the manual clock: when a session opens, each reason that
// closes it, the caps, what is sent, and that nothing of the field reaches the log.
#include "dictionary/CorrectionWatcher.h"

#include "core/Shared.h"
#include "fakes/FakeAccessibility.h"
#include "fakes/FakeWorkspace.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;
using Reason = CorrectionWatcher::Reason;

namespace {

// The service side: records what was sent to learn, answers the terms it is told to, and counts
// the dictionary's refreshes.
class FakeTermsApi {
public:
    // One inner list for each call, so the outer size counts calls and the inner size counts
    // pairs. The entry at the same index in sentApps belongs to the same call.
    QList<QList<EditPair>> sent;
    QStringList sentApps;
    // Empty unless a test fills it, in which case the service has accepted the call but learned
    // nothing, and no refresh is expected.
    QStringList learned;
    bool fails = false;
    int fetches = 0;

    // The call is recorded before the outcome is chosen, so one that fails still counts as sent.
    QCoro::Task<ServiceResult<QStringList>> learnCorrections(QList<EditPair> pairs, QString app)
    {
        sent << pairs;
        sentApps << app;
        if (fails)
            co_return ServiceResult<QStringList>(
                ClientError::of(ClientError::Kind::network, QStringLiteral("offline")));
        co_return ServiceResult<QStringList>(learned);
    }
    QCoro::Task<void> refresh()
    {
        ++fetches;
        // This bare co_return is what makes the function a coroutine; without it the body would
        // have no Task to return.
        co_return;
    }
};

// The identity the watcher takes for "the same field". A focus with another identity, such as the
// 8 used below, is another field even if its text is the same.
constexpr quint64 kField = 7;

class CorrectionWatcherTest : public ClockTest {
public: // the tables of cases act on the fixture
    CorrectionWatcherTest()
    {
        workspace.front = editor;
        accessibility.focus = field(QStringLiteral("Dear Sam, I met Jon Smyth today."));
    }

    static Accessibility::Focus field(QString value, quint64 id = kField)
    {
        Accessibility::Focus f;
        f.identity = id;
        f.kind = Accessibility::Kind::text;
        f.value = std::move(value);
        return f;
    }

    // Time moves in slices of 100 ms, with events handled before each one, so work that a timer
    // starts can finish before the clock goes on. One big jump would blur the order of polls and
    // edits. A time between slices is rounded up: step(250) advances 300 ms. step(0) leaves the
    // clock alone and only handles events. The second call at the end picks up what the first one
    // queued.
    void step(qint64 ms)
    {
        for (qint64 t = 0; t < ms; t += 100) {
            QCoreApplication::processEvents();
            clock->advance(100);
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Changes the text and keeps the identity, as real typing does. The focus must be set: after a
    // reset there is no value to write to.
    void type(const QString& value) { accessibility.focus->value = value; }

    // The lambdas capture the fixture and not its values, so a test can change learning, or the
    // answers in api, after the watcher has been built.
    CorrectionWatcher::Links links()
    {
        return {accessibility,
                workspace,
                [this](QList<EditPair> pairs, QString app) {
                    return api.learnCorrections(std::move(pairs), std::move(app));
                },
                [this] { return api.refresh(); },
                *clock,
                [this] { return learning; }};
    }

    // The closing sentence of the log, or nothing yet.
    QString closing() const
    {
        // The first match wins, so a test that runs several sessions must clear the log before
        // each one or it will read an older sentence.
        for (const auto& entry : log->entries())
            if (entry.text.contains(QStringLiteral("Edit session closed")))
                return entry.text;
        return {};
    }

    RunningApp editor = appWith({QStringLiteral("org.xfce.mousepad"), QStringLiteral("Mousepad")}, 5, 42);
    FakeWorkspace workspace;
    FakeAccessibility accessibility;
    FakeTermsApi api;
    bool learning = true;
    std::shared_ptr<RecordingSystemLog> log = std::make_shared<RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
    // Declared after the fakes, the learning flag and the log scope because links() uses what
    // stands above it. Destruction runs the other way, so the watcher is gone before anything it
    // refers to.
    CorrectionWatcher watcher{links()};
    const QString pasted = QStringLiteral("I met Jon Smyth today.");
};

} // namespace

TEST_F(CorrectionWatcherTest, AFixThenQuietSendsThePairAndRefreshesTheDictionary)
{
    api.learned = {QStringLiteral("Jon Smith")};
    watcher.arm(pasted);
    step(1000);
    ASSERT_TRUE(watcher.isWatching()) << "the session opens a second after the paste";
    // The times count from arm: the session opens at 1 s and the edit comes at 3 s. With 8 s of
    // quiet, a session that ignored the edit would close at about 9 s. It is still open at 10.5 s
    // and closed by 12.5 s, which fits a count restarted at 3 s.
    step(2000);
    type(QStringLiteral("Dear Sam, I met Jon Smith today."));
    step(7500);
    EXPECT_TRUE(watcher.isWatching()) << "the edit restarted the quiet time";
    step(2000);
    EXPECT_FALSE(watcher.isWatching());
    ASSERT_EQ(api.sent.size(), 1);
    ASSERT_EQ(api.sent[0].size(), 1);
    EXPECT_EQ(api.sent[0][0].original, QStringLiteral("Smyth"));
    EXPECT_EQ(api.sent[0][0].corrected, QStringLiteral("Smith"));
    EXPECT_EQ(api.sentApps, QStringList{QStringLiteral("notes")});
    EXPECT_EQ(api.fetches, 1);
    EXPECT_TRUE(closing().contains(QStringLiteral("Edit session closed (idle): 1 pair(s), app notes.")));
    EXPECT_EQ(watcher.counts().sent, 1);
    EXPECT_EQ(watcher.counts().pairs, 1);
    // The old word, the new word and the text around the paste are each looked for in every entry,
    // since the closing sentence may give the number of pairs and the kind of application but not
    // the words.
    for (const auto& entry : log->entries()) {
        const QString& line = entry.text;
        EXPECT_FALSE(line.contains(QStringLiteral("Smyth")) || line.contains(QStringLiteral("Smith")) ||
                     line.contains(QStringLiteral("Dear Sam")))
            << "field text in the log: " << line.toStdString();
    }
}

// Each row opens a session, does one thing to it and gives the time within which it must close. A
// time of 0 means the close needs no clock at all, and 1000 leaves room for the next reading of
// the field. The idle row is the only one above 1000: the session must still be open after 7.8 s
// and closed after 8.1 s, which brackets the 8 s of quiet from both sides.
TEST_F(CorrectionWatcherTest, EachReasonClosesTheSession)
{
    struct Row {
        const char* what;
        std::function<void(CorrectionWatcherTest&)> act;
        qint64 within;
        Reason reason;
    };
    const Row rows[] = {
        {"no edit at all", [](auto&) {}, 7800, Reason::idle},
        {"another application came forward", [](auto& t) { Q_EMIT t.workspace.frontApplicationChanged(); }, 1000,
         Reason::app},
        {"the focus moved to another field", [](auto& t) { t.accessibility.focus = field(QStringLiteral("x"), 8); },
         1000, Reason::focus},
        {"the field can no longer be read", [](auto& t) { t.accessibility.focus->kind = Accessibility::Kind::other; },
         1000, Reason::unreadable},
        {"a new take began", [](auto& t) { t.watcher.cancel(true); }, 0, Reason::dictation},
        {"a new paste", [](auto& t) { t.watcher.arm(QStringLiteral("next")); }, 0, Reason::dictation},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // closing() returns the first closing sentence it finds, so the one from the row before
        // has to go.
        log->clear();
        accessibility.focus = field(QStringLiteral("Dear Sam, I met Jon Smyth today."));
        watcher.arm(pasted);
        step(1000);
        ASSERT_TRUE(watcher.isWatching());
        r.act(*this);
        step(r.within);
        if (r.within > 1000) {
            EXPECT_EQ(closing(), QString());
            step(300);
        }
        EXPECT_TRUE(closing().contains(
            QStringLiteral("Edit session closed (%1): 0 pair(s)").arg(CorrectionWatcher::nameOf(r.reason))))
            << closing().toStdString();
        watcher.cancel(false);
    }
    EXPECT_TRUE(api.sent.isEmpty()) << "sessions without pairs send nothing";
}

TEST_F(CorrectionWatcherTest, AMomentWithoutFocusDoesNotEndIt)
{
    watcher.arm(pasted);
    step(1000);
    // No focus at all is not the same as focus on another field: the first is waited out, the
    // second closes the session.
    accessibility.focus.reset();
    step(3000);
    EXPECT_TRUE(watcher.isWatching());
    // The focus returns with the same identity, so the session goes on and the change made during
    // the gap counts as an edit. Its 8 s of quiet end within the 9 s that follow.
    accessibility.focus = field(QStringLiteral("Dear Sam, I met Jon Smith today."));
    step(9000);
    EXPECT_FALSE(watcher.isWatching());
    EXPECT_EQ(api.sent.size(), 1);
}

TEST_F(CorrectionWatcherTest, EditsEveryFewSecondsLastUntilTheCap)
{
    watcher.arm(pasted);
    step(1000);
    // Each pause of 6 s is shorter than the 8 s of quiet, so idle can't close the session during
    // these 180 s and only the cap can. Every round adds one more exclamation mark, none in round
    // 0, so each text differs from the last and counts as an edit.
    for (int i = 0; i < 30; ++i) {
        type(QStringLiteral("Dear Sam, I met Jon Smith today.") + QString(i, QLatin1Char('!')));
        step(6000);
    }
    EXPECT_TRUE(closing().contains(QStringLiteral("Edit session closed (cap)"))) << closing().toStdString();
    EXPECT_FALSE(watcher.isWatching());
    // The pair found so far is still sent when the cap closes the session. Later edits start
    // nothing, because only arm opens a session.
    EXPECT_EQ(api.sent.size(), 1);
}

TEST_F(CorrectionWatcherTest, NoSessionWhereThereIsNothingToWatch)
{
    struct Row {
        const char* what;
        std::function<void(CorrectionWatcherTest&)> set;
        QString text;
        // A pointer to the counter that this row's refusal must raise, so one loop can check
        // different counters.
        int CorrectionWatcher::Counts::*counter;
    };
    const RunningApp xterm = appWith({QStringLiteral("xterm"), QStringLiteral("XTerm")}, 9, 77);
    // Each row spoils one condition and leaves the others good, so the counter shows which check
    // refused. The huge field still holds the paste at its end: it is over the limit by the 22
    // characters of that text, and counts as too large, not as a missing paste.
    const Row rows[] = {
        {"nothing focused", [](auto& t) { t.accessibility.focus.reset(); }, pasted,
         &CorrectionWatcher::Counts::unreadable},
        {"a password field", [](auto& t) { t.accessibility.focus->kind = Accessibility::Kind::secure; }, pasted,
         &CorrectionWatcher::Counts::secure},
        {"a terminal", [xterm](auto& t) { t.workspace.front = xterm; }, pasted, &CorrectionWatcher::Counts::secure},
        {"not a text element", [](auto& t) { t.accessibility.focus->kind = Accessibility::Kind::other; }, pasted,
         &CorrectionWatcher::Counts::unreadable},
        {"the paste is not there", [](auto&) {}, QStringLiteral("something else"),
         &CorrectionWatcher::Counts::pasteMissing},
        {"a huge field",
         [](auto& t) { t.type(QString(CorrectionWatcher::kLargestField, QLatin1Char('a')) + t.pasted); }, pasted,
         &CorrectionWatcher::Counts::tooLarge},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        workspace.front = editor;
        accessibility.focus = field(QStringLiteral("Dear Sam, I met Jon Smyth today."));
        r.set(*this);
        // The counters add up over the rows, and secure is raised by two of them, so each row
        // compares with the value just before it.
        const int before = watcher.counts().*r.counter;
        const int readings = accessibility.readings;
        watcher.arm(r.text);
        step(1000);
        EXPECT_FALSE(watcher.isWatching());
        EXPECT_EQ(watcher.counts().*r.counter, before + 1);
        // A password field has to be read to find out that it is one. A terminal is known from the
        // application alone, so its count of readings must not move.
        if (r.counter == &CorrectionWatcher::Counts::secure && workspace.front == xterm) {
            EXPECT_EQ(accessibility.readings, readings) << "a terminal is not even read";
        }
    }
    // An attempt that is refused counts as a session too: six rows, six arms, none opened.
    EXPECT_EQ(watcher.counts().sessions, 6);
}

TEST_F(CorrectionWatcherTest, SettingsOffOrNothingPastedStartNothingButStillClose)
{
    watcher.arm(pasted);
    step(1000);
    type(QStringLiteral("Dear Sam, I met Jon Smith today."));
    step(1000);
    learning = false;
    // arm first closes the open session and sends its pair, and only then looks at the setting.
    // Learning switched off stops the new session, not the one already under way.
    watcher.arm(pasted);
    step(3000);
    EXPECT_FALSE(watcher.isWatching());
    EXPECT_EQ(api.sent.size(), 1) << "the open session was closed and sent";
    learning = true;
    watcher.arm(QString());
    step(3000);
    EXPECT_FALSE(watcher.isWatching());
    // Only the first arm counts. With learning off or an empty text the watcher turns back before
    // it counts a session, unlike the refusals in the test above.
    EXPECT_EQ(watcher.counts().sessions, 1);
}

TEST_F(CorrectionWatcherTest, NothingLearnedOrAFailedCallRefreshesNothing)
{
    // In the first round the service answers with an empty list, in the second the call fails.
    // Both send their pair, and neither gives the dictionary a reason to be fetched again.
    for (const bool fails : {false, true}) {
        api.fails = fails;
        watcher.arm(pasted);
        step(1000);
        type(QStringLiteral("Dear Sam, I met Jon Smith today."));
        step(10000);
        // Puts the old name back so that the next round finds the pasted text in the field. With
        // "Smith" left there, the paste would count as missing and no session would open.
        type(QStringLiteral("Dear Sam, I met Jon Smyth today."));
    }
    EXPECT_EQ(api.sent.size(), 2);
    EXPECT_EQ(api.fetches, 0);
}

// The kind is found from the names an application goes by, whether bare like "Slack" or in
// reversed-domain form like "org.mozilla.Thunderbird". No application, or a name that fits no
// kind, gives "other".
TEST_F(CorrectionWatcherTest, KindsOfApplications)
{
    EXPECT_EQ(CorrectionWatcher::appKind(std::nullopt), "other");
    EXPECT_EQ(CorrectionWatcher::appKind(appWith({QStringLiteral("org.mozilla.Thunderbird")})), "mail");
    EXPECT_EQ(CorrectionWatcher::appKind(appWith({QStringLiteral("jetbrains-idea"), QStringLiteral("jetbrains-idea")})),
              "code");
    EXPECT_EQ(CorrectionWatcher::appKind(appWith({QStringLiteral("Navigator"), QStringLiteral("firefox")})), "browser");
    EXPECT_EQ(CorrectionWatcher::appKind(appWith({QStringLiteral("Slack")})), "chat");
    EXPECT_EQ(CorrectionWatcher::appKind(appWith({QStringLiteral("vq_appwindow")})), "other");
}

TEST_F(CorrectionWatcherTest, TheOwnerGoingMidSessionSendsNothingAndTouchesNothing)
{
    // A second watcher on the same fakes, held by pointer so that it can be destroyed in
    // mid-session. The fixture's own watcher is never armed here and stays silent.
    auto owned = std::make_unique<CorrectionWatcher>(links());
    owned->arm(pasted);
    step(1500);
    ASSERT_TRUE(owned->isWatching());
    owned.reset();
    // Runs well past the 8 s of quiet, so a timer or a waiting task that had outlived its watcher
    // would fire here and touch freed memory.
    step(20000);
    EXPECT_TRUE(api.sent.isEmpty());
}
