// The walkthrough's model on the manual clock with scripted links: where runs start, how the
// steps move, the end with its single completion call and its hand-back, and the relaunch note.
#include "onboarding/Onboarding.h"

#include "core/Defaults.h"
#include "core/Shared.h"
#include "service/SessionUser.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QSignalSpy>

using namespace vq;
using namespace vq::test;

namespace {

// Drives Onboarding without a window or a service by giving it lambdas in place of its outside
// links. Tests set fields such as signedIn or consented, call begin, go, advance or a practice
// report, and then read the step, the counters the lambdas raise and the captured log lines.
// Because the lambdas capture the fixture, a field changed in the middle of a run is seen at the
// next call. Defaults and the counters belong to the fixture, so they outlive a call to make().
class OnboardingTest : public ClockTest {
protected:
    OnboardingTest() { onboarding = make(); }

    // Builds a fresh Onboarding over the same defaults, clock and fields, so a second call can
    // stand for a new process: stored defaults stay, the run does not. The lambdas hold a bare
    // this, so the result must not outlive the fixture.
    std::unique_ptr<Onboarding> make()
    {
        Onboarding::Links links;
        links.signedIn = [this] { return signedIn; };
        links.aiConsented = [this] { return consented; };
        links.coaching = [this] { return coaching; };
        links.languages = [] { return std::optional<QStringList>(); };
        links.speaksOtherLanguage = [] { return false; };
        links.microphoneBlocked = [] { return false; };
        links.permissionsMissing = [this] { return permissionsMissing; };
        // Nothing in this coroutine waits, so completions can be read straight after the press
        // that finished the run, with no event loop turn between.
        links.markComplete = [this]() -> QCoro::Task<void> {
            ++completions;
            co_return;
        };
        links.bringForward = [this] { ++broughtForward; };
        links.openSignInGate = [this] { ++gatesOpened; };
        links.handedBack = [this] { ++handedBack; };
        links.translateEnabled = [this] { return translateEnabled; };
        links.otherPreferredLanguage = [this] { return otherPreferred; };
        links.markGetStarted = [this](const QString& item) { getStarted.append(item); };
        links.systemLanguages = [this] { return system; };
        links.preferredLanguages = [this] { return preferred; };
        links.setPreferredLanguages = [this](const QStringList& codes) {
            preferred = codes;
            ++preferredWrites;
        };
        return std::make_unique<Onboarding>(std::move(links), defaults, *clock);
    }
    // Events are processed after the clock has moved, so that work queued by a timer that came due
    // is done before the test looks.
    void advanceClock(qint64 ms)
    {
        clock->advance(ms);
        QCoreApplication::processEvents();
    }
    // Continues until the run reaches its end (at most `limit` presses).
    void continueToTheEnd(int limit = 40)
    {
        // A finished run stays active through the celebration, so the loop needs isFinishing to
        // stop there. The limit keeps a step that refuses to move from looping for ever.
        for (int i = 0; i < limit && onboarding->isActive() && !onboarding->isFinishing(); ++i)
            onboarding->advance();
    }
    QStringList lines() const
    {
        QStringList out;
        for (const auto& entry : log->entries())
            if (entry.category == u"Onboarding")
                out << entry.text;
        return out;
    }

    std::shared_ptr<RecordingSystemLog> log = std::make_shared<RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
    Defaults defaults;
    // With these starting values a full run begins at the setting step and passes over consent,
    // unless a test changes them before begin.
    bool signedIn = true;
    bool consented = true;
    bool coaching = true;
    bool permissionsMissing = false;
    int completions = 0;
    int broughtForward = 0;
    int gatesOpened = 0;
    int handedBack = 0;
    bool translateEnabled = false;
    bool otherPreferred = false;
    QStringList getStarted;
    QStringList system{QStringLiteral("en-US")};
    QStringList preferred;
    int preferredWrites = 0;
    // Declared last so that it is destroyed first, while the fields its lambdas read still exist.
    std::unique_ptr<Onboarding> onboarding;
};

// The walkthrough at a practice step, with what its take's reports leave behind.
class OnboardingPracticeTest : public OnboardingTest {
protected:
    // Begins a run only when none is active, so a second call moves within the same run and the
    // takes of earlier steps are kept.
    void at(OnboardingStep step)
    {
        if (!onboarding->isActive())
            onboarding->begin(OnboardingRun::full, true);
        onboarding->go(step);
    }
    // All values but the text are fixed, so a stored take can be compared with a new one made from
    // the same text.
    static PracticeTake take(const QString& text)
    {
        PracticeTake t;
        t.text = text;
        t.words = 2;
        t.seconds = 1.5;
        t.inEnglish = true;
        return t;
    }
    static CoachTip tip()
    {
        CoachTip t;
        t.kind = CoachTipKind::phrasing;
        t.before = QStringLiteral("Hello from");
        t.after = QStringLiteral("Greetings from");
        t.headline = QStringLiteral("A warmer opening");
        return t;
    }
    const OnboardingPractice& practice() const { return std::as_const(*onboarding).practice(); }
};

// Each row needs a new Onboarding, because begin does nothing on an active one. Sign-in decides
// where a full run starts and consent where a device setup starts: without consent it opens at
// consent and counts as having asked.
TEST_F(OnboardingTest, ARunStartsWhereTheAccountStands)
{
    const struct {
        const char* what;
        OnboardingRun run;
        bool userRequested;
        bool signedIn;
        bool consented;
        OnboardingStep step;
        // What isUserRequested must answer, which can differ from what begin was given: a device
        // setup passed false still reads true, though the log line shows false.
        bool requested;
        bool consentAsked;
    } rows[] = {
        {"full, signed out", OnboardingRun::full, false, false, false, OnboardingStep::signIn, false, false},
        {"full, signed in", OnboardingRun::full, true, true, false, OnboardingStep::setting, true, false},
        {"device setup, consented", OnboardingRun::deviceSetup, false, true, true, OnboardingStep::permissions, true,
         false},
        {"device setup, not consented", OnboardingRun::deviceSetup, false, true, false, OnboardingStep::consent, true,
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        signedIn = row.signedIn;
        consented = row.consented;
        onboarding = make();
        log->clear();
        onboarding->begin(row.run, row.userRequested);
        EXPECT_TRUE(onboarding->isActive());
        EXPECT_EQ(onboarding->step(), row.step);
        EXPECT_EQ(onboarding->isUserRequested(), row.requested);
        EXPECT_EQ(onboarding->consentAsked(), row.consentAsked);
        EXPECT_TRUE(defaults.boolValue("onboarding.deviceSetupShown"));
        EXPECT_EQ(lines(),
                  QStringList{QString("Starting the walkthrough (run: <private>, userRequested: %1)")
                                  .arg(row.userRequested ? "true" : "false")});
    }
    EXPECT_EQ(broughtForward, 4);
}

// The advance first takes the run from setting to help, so a restart would show as a changed step:
// setting for a full run, permissions for a device setup. Clearing the log lets the empty list
// prove that the refused begin logs nothing.
TEST_F(OnboardingTest, BeginWhileARunIsActiveChangesNothing)
{
    onboarding->begin(OnboardingRun::full, false);
    onboarding->advance();
    log->clear();
    onboarding->begin(OnboardingRun::deviceSetup, true);
    EXPECT_EQ(onboarding->run(), OnboardingRun::full);
    EXPECT_EQ(onboarding->step(), OnboardingStep::help);
    EXPECT_FALSE(onboarding->isUserRequested());
    EXPECT_TRUE(lines().isEmpty());
}

// Without a session advance cannot move past signIn, so it puts the run away and opens the gate
// once. The run counts as dismissed, not as finished.
TEST_F(OnboardingTest, ContinueOnSignInWhileSignedOutOpensTheGateInstead)
{
    signedIn = false;
    onboarding->begin(OnboardingRun::full, false);
    onboarding->advance();
    EXPECT_FALSE(onboarding->isActive());
    EXPECT_EQ(gatesOpened, 1);
    EXPECT_TRUE(lines().contains("Dismissed the walkthrough without finishing"));
}

// worldChanged makes the run ask the signedIn link again. It moves on only when the step is signIn
// and the answer is now true, so the last call leaves a run at help undisturbed.
TEST_F(OnboardingTest, ASignInOnTheSignInStepMovesOnToSettingUp)
{
    signedIn = false;
    onboarding->begin(OnboardingRun::full, false);
    onboarding->worldChanged();
    EXPECT_EQ(onboarding->step(), OnboardingStep::signIn) << "still signed out";
    signedIn = true;
    onboarding->worldChanged();
    EXPECT_EQ(onboarding->step(), OnboardingStep::setting);
    onboarding->advance();
    onboarding->worldChanged();
    EXPECT_EQ(onboarding->step(), OnboardingStep::help) << "only from the sign-in step";
}

// With consented false the path runs setting, help, languages, consent. Going back from consent
// passes languages and ends at help, where goBack does nothing instead of returning to setting.
TEST_F(OnboardingTest, BackLinksSkipTheSettingUpPauseAndTheFirstSteps)
{
    signedIn = true;
    consented = false;
    onboarding->begin(OnboardingRun::full, false);
    EXPECT_FALSE(onboarding->canGoBack()) << "setting";
    onboarding->advance();
    EXPECT_EQ(onboarding->step(), OnboardingStep::help);
    EXPECT_FALSE(onboarding->canGoBack()) << "help";
    onboarding->goBack();
    EXPECT_EQ(onboarding->step(), OnboardingStep::help) << "no way back from help";
    onboarding->advance();
    EXPECT_EQ(onboarding->step(), OnboardingStep::languages);
    EXPECT_TRUE(onboarding->canGoBack());
    onboarding->advance();
    EXPECT_EQ(onboarding->step(), OnboardingStep::consent);
    onboarding->goBack();
    EXPECT_EQ(onboarding->step(), OnboardingStep::languages);
    onboarding->goBack();
    EXPECT_EQ(onboarding->step(), OnboardingStep::help);
}

// Agreeing must not take the consent step out of the path, or goBack from permissions would miss
// the screen just answered. So consented is false when the step is shown and turns true only
// before advance.
TEST_F(OnboardingTest, TheConsentStepStaysInThePathOnceShownAndTheNextStepsFollowTheAnswer)
{
    consented = false;
    onboarding->begin(OnboardingRun::full, false);
    onboarding->go(OnboardingStep::consent);
    consented = true; // agreed on the step
    onboarding->advance();
    EXPECT_EQ(onboarding->step(), OnboardingStep::permissions);
    onboarding->goBack();
    EXPECT_EQ(onboarding->step(), OnboardingStep::consent);
}

// A full run ends in two stages: completion is reported at once while the run stays active and
// finishing, and kHandBackMs later the hand-back ends it. Presses between the two must not report
// completion again.
TEST_F(OnboardingTest, AFullRunEndsWithOneCompletionAndHandsTheWindowBackAfterTheCelebration)
{
    onboarding->begin(OnboardingRun::full, false);
    continueToTheEnd();
    EXPECT_EQ(onboarding->step(), OnboardingStep::coachStyle);
    EXPECT_TRUE(onboarding->isActive());
    EXPECT_TRUE(onboarding->isFinishing());
    EXPECT_EQ(completions, 1);
    onboarding->advance();
    onboarding->finish();
    EXPECT_EQ(completions, 1) << "a second press during the celebration";

    // Stops one millisecond short, so the next advance of 1 lands exactly on the deadline and pins
    // the delay from both sides.
    advanceClock(Onboarding::kHandBackMs - 1);
    EXPECT_TRUE(onboarding->isActive());
    EXPECT_EQ(handedBack, 0);
    advanceClock(1);
    EXPECT_FALSE(onboarding->isActive());
    EXPECT_FALSE(onboarding->isFinishing());
    EXPECT_EQ(onboarding->run(), OnboardingRun::full);
    EXPECT_EQ(handedBack, 1);
    const QStringList seen = lines();
    ASSERT_GE(seen.size(), 2);
    EXPECT_EQ(seen.mid(seen.size() - 2), (QStringList{"Finished the walkthrough", "Handed the window back"}));
}

// The pending hand-back does not depend on the run still being active, nor on a session, so a
// dismissal or a sign-out leaves it due. In the last row a new run has begun by then, so nothing
// is handed back and that run stays active.
TEST_F(OnboardingTest, ARunPutAwayDuringTheCelebrationIsStillHandedBackUnlessAnotherBegan)
{
    const struct {
        const char* what;
        bool dismissed; // put away by the close button, a sign-out or the account's deletion
        bool signsOut; // the session ended (by a sign-out, or it ran out)
        bool beginsAnother;
        int handedBack;
    } rows[] = {
        {"dismissed during the celebration", true, false, false, 1},
        {"signed out during the celebration", true, true, false, 1},
        {"the session ran out during the celebration", false, true, false, 1},
        {"another run begun meanwhile", true, false, true, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        signedIn = true;
        onboarding = make();
        handedBack = 0;
        log->clear();
        onboarding->begin(OnboardingRun::full, false);
        continueToTheEnd();
        ASSERT_TRUE(onboarding->isFinishing());
        if (row.signsOut)
            signedIn = false;
        if (row.dismissed) {
            onboarding->dismissForNow();
            EXPECT_FALSE(onboarding->isActive());
        }
        // The row that begins another run also dismisses the first one, since begin does nothing
        // while a run is active.
        if (row.beginsAnother)
            onboarding->begin(OnboardingRun::full, true);
        advanceClock(Onboarding::kHandBackMs);
        EXPECT_EQ(handedBack, row.handedBack);
        EXPECT_EQ(onboarding->isActive(), row.beginsAnother);
        EXPECT_FALSE(onboarding->isFinishing());
        EXPECT_EQ(log->contains("Handed the window back"), row.handedBack == 1);
        EXPECT_EQ(completions, 1);
        completions = 0;
    }
}

// Only the first desktop language counts, and English goes ahead of it: de-DE, en-US gives en, de,
// while en-US, de-DE gives just en. Codes are normalised, so pt_BR.UTF-8 loses its encoding and
// becomes pt-br. An empty desktop list still seeds en, but a first language that dictation does
// not take seeds nothing. A list that is already set is left alone, without a write.
TEST_F(OnboardingTest, ARunSeedsTheDictationLanguagesFromTheDesktopsLanguage)
{
    const struct {
        const char* what;
        QStringList system;
        QStringList preferred;
        QStringList seeded;
        int writes;
    } rows[] = {
        {"a German desktop", {"de-DE", "en-US"}, {}, {"en", "de"}, 1},
        {"an English desktop", {"en-US", "de-DE"}, {}, {"en"}, 1},
        {"a POSIX locale name", {"pt_BR.UTF-8"}, {}, {"en", "pt-br"}, 1},
        {"Traditional Chinese", {"zh-Hant-TW"}, {}, {"en", "zh-tw"}, 1},
        {"no desktop language", {}, {}, {"en"}, 1},
        {"languages already set", {"de-DE"}, {"fr", "en"}, {"fr", "en"}, 0},
        {"a language dictation does not take", {"tlh"}, {}, {}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        system = row.system;
        preferred = row.preferred;
        preferredWrites = 0;
        onboarding = make();
        onboarding->begin(OnboardingRun::full, false);
        EXPECT_EQ(preferred, row.seeded);
        EXPECT_EQ(preferredWrites, row.writes);
        // For the German row preferred now holds en, de, yet languagesBeforeRun must hold an empty
        // list, which is not the same as nullopt.
        EXPECT_EQ(onboarding->languagesBeforeRun(), std::optional<QStringList>(row.preferred))
            << "the seed is no pick of the person's";
        // A run begun while one is active seeds nothing.
        preferred.clear();
        onboarding->begin(OnboardingRun::full, false);
        EXPECT_TRUE(preferred.isEmpty());
    }
}

// The release is tried in both directions, moving on from key and going back to it, so that no
// step starts with a key press left over from another.
TEST_F(OnboardingTest, MovingToAStepLetsGoOfTheKeyTheKeyStepHeld)
{
    onboarding->begin(OnboardingRun::full, true);
    onboarding->go(OnboardingStep::key);
    onboarding->setKeyHeld(true);
    // Created after the key is held, so the one signal it counts is the release made by go.
    QSignalSpy held(onboarding.get(), &Onboarding::keyHeldChanged);
    onboarding->go(OnboardingStep::whileDictating);
    EXPECT_FALSE(onboarding->keyHeld());
    EXPECT_EQ(held.count(), 1);
    onboarding->setKeyHeld(true);
    onboarding->goBack();
    EXPECT_EQ(onboarding->step(), OnboardingStep::key);
    EXPECT_FALSE(onboarding->keyHeld());
}

// With consent given, a device setup starts at permissions and one advance ends it. There is no
// finishing stage, and the clock is still moved by the whole delay to show that no hand-back was
// left waiting.
TEST_F(OnboardingTest, ADeviceSetupRunEndsAtOnceWithoutCelebrationOrCompletion)
{
    consented = true;
    onboarding->begin(OnboardingRun::deviceSetup, false);
    onboarding->advance();
    EXPECT_FALSE(onboarding->isActive());
    EXPECT_FALSE(onboarding->isFinishing());
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(lines().contains("Finished the <private> run"));
    advanceClock(Onboarding::kHandBackMs);
    EXPECT_EQ(handedBack, 0);
}

// An account that is not onboarded gets the full run even if one was shown here before. An
// onboarded one gets a device setup only when permissions are missing and no run was shown on this
// computer; if either condition fails the answer is nullopt.
TEST_F(OnboardingTest, TheAutomaticRunFollowsTheAccountAndThisComputer)
{
    const struct {
        const char* what;
        bool completed;
        bool missing;
        bool shownBefore;
        std::optional<OnboardingRun> run;
    } rows[] = {
        {"not onboarded", false, false, true, OnboardingRun::full},
        {"onboarded, permissions missing, first time", true, true, false, OnboardingRun::deviceSetup},
        {"onboarded, permissions missing, a run was shown here", true, true, true, std::nullopt},
        {"onboarded, nothing missing", true, false, false, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        permissionsMissing = row.missing;
        defaults.set("onboarding.deviceSetupShown", row.shownBefore);
        SessionUser user;
        user.onboardingCompleted = row.completed;
        EXPECT_EQ(onboarding->automaticRun(user), row.run);
    }
}

// A second Onboarding over the same defaults plays the relaunched process. Resuming at key
// restores the step and the wish for translation. A note taken on setting starts the run from its
// beginning, so wantsTranslation reads false although the note holds true.
TEST_F(OnboardingTest, ARelaunchResumesTheNotedStep)
{
    const struct {
        const char* what;
        OnboardingStep noted;
        OnboardingStep resumed;
    } rows[] = {
        {"on the key step", OnboardingStep::key, OnboardingStep::key},
        {"on the setting-up pause: from the first step", OnboardingStep::setting, OnboardingStep::setting},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        onboarding = make();
        onboarding->begin(OnboardingRun::full, true);
        onboarding->setWantsTranslation(true);
        onboarding->go(row.noted);
        onboarding->noteRelaunch();

        auto relaunched = make();
        const auto note = relaunched->takeRelaunchNote();
        ASSERT_TRUE(note);
        EXPECT_EQ(*note, (Onboarding::RelaunchNote{OnboardingRun::full, row.noted, true, true}));
        EXPECT_FALSE(defaults.contains("onboarding.relaunchNote")) << "taken once";
        relaunched->resume(*note);
        EXPECT_TRUE(relaunched->isActive());
        EXPECT_EQ(relaunched->step(), row.resumed);
        EXPECT_TRUE(relaunched->isUserRequested());
        EXPECT_EQ(relaunched->wantsTranslation(), row.noted == OnboardingStep::key);
    }
    // This is still the last row's object with its run active, and its note has already been
    // taken. A note found after the dismissal could only come from the noteRelaunch below.
    onboarding->dismissForNow();
    onboarding->noteRelaunch();
    EXPECT_FALSE(defaults.contains("onboarding.relaunchNote")) << "no run, no note";
}

// A note whose run or step is unknown is removed when read, so it cannot turn up again at the next
// start. Names match by exact case, so Key fails where key would pass. An object with a value that
// is not a string is not taken as a note and stays stored.
TEST_F(OnboardingTest, AMalformedRelaunchNoteIsDropped)
{
    const auto note = [](const char* run, const char* step) {
        return QJsonObject{{"run", run}, {"step", step}, {"userRequested", "1"}, {"translation", "0"}};
    };
    const struct {
        const char* what;
        QJsonObject stored;
        bool keptInPlace;
    } rows[] = {
        {"unknown run", note("sometimes", "key"), false},
        {"unknown step", note("full", "dance"), false},
        {"step in another case", note("full", "Key"), false},
        {"not all strings", QJsonObject{{"run", "full"}, {"step", "key"}, {"userRequested", true}}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        defaults.set("onboarding.relaunchNote", row.stored);
        EXPECT_EQ(onboarding->takeRelaunchNote(), std::nullopt);
        EXPECT_EQ(defaults.contains("onboarding.relaunchNote"), row.keptInPlace);
        defaults.remove("onboarding.relaunchNote");
    }
    defaults.set("onboarding.relaunchNote", QJsonObject{{"run", "deviceSetup"}, {"step", "permissions"}});
    EXPECT_EQ(onboarding->takeRelaunchNote(),
              (Onboarding::RelaunchNote{OnboardingRun::deviceSetup, OnboardingStep::permissions, false, false}))
        << "missing flags read as false";
}

// Each report names the step its take was made on and counts only while an active run is at that
// step. Recording is started first so that moving to changeMind has a state to clear; the late
// reports must then leave no state, message, take or get-started item.
TEST_F(OnboardingPracticeTest, LateReportsOfAStepLeftChangeNothing)
{
    at(OnboardingStep::tryMessage);
    onboarding->practiceDidStart(OnboardingStep::tryMessage, false);
    EXPECT_EQ(practice().state(), OnboardingPractice::State::recording);
    at(OnboardingStep::changeMind);
    ASSERT_EQ(practice().state(), OnboardingPractice::State::waiting);

    onboarding->practiceDidStartTranscribing(OnboardingStep::tryMessage);
    onboarding->practiceDidFail(OnboardingStep::tryMessage, QStringLiteral("failed"));
    EXPECT_FALSE(onboarding->practiceDidHear(OnboardingStep::tryMessage, take(QStringLiteral("Too late"))));
    onboarding->practiceDidHear(std::nullopt, take(QStringLiteral("No step")));
    EXPECT_EQ(practice().state(), OnboardingPractice::State::waiting);
    EXPECT_TRUE(practice().message().isEmpty());
    EXPECT_FALSE(practice().take(OnboardingStep::tryMessage));
    EXPECT_FALSE(practice().take(OnboardingStep::changeMind));
    EXPECT_TRUE(getStarted.isEmpty());

    // Once the walkthrough is gone, a report of its last step changes nothing either.
    onboarding->dismissForNow();
    onboarding->practiceDidFail(OnboardingStep::changeMind, QStringLiteral("failed"));
    EXPECT_EQ(practice().state(), OnboardingPractice::State::waiting);
}

// On meetCoach a heard take sets the coach's read to reading, and coachDidRead then turns it into
// the tip and marks openTip. For translateDidRead a nullopt means nothing new, not clear, so the
// earlier result stands.
TEST_F(OnboardingPracticeTest, TheCoachsReadCountsOnlyOnMeetCoachAndAnEmptyTranslateReadKeepsTheLast)
{
    at(OnboardingStep::tryWithHelp);
    ASSERT_TRUE(onboarding->practiceDidHear(OnboardingStep::tryWithHelp, take(QStringLiteral("With help"))));
    onboarding->coachDidRead(OnboardingStep::tryWithHelp, tip());
    EXPECT_EQ(practice().coachRead(), OnboardingPractice::CoachRead::none);
    EXPECT_FALSE(getStarted.contains(QStringLiteral("openTip")));

    CoachResult read;
    read.tip = tip();
    read.saidInEnglish = {QStringLiteral("meeting")};
    onboarding->translateDidRead(OnboardingStep::tryWithHelp, read);
    onboarding->translateDidRead(OnboardingStep::tryWithHelp, std::nullopt);
    EXPECT_EQ(practice().translateRead(OnboardingStep::tryWithHelp), read);

    at(OnboardingStep::meetCoach);
    ASSERT_TRUE(onboarding->practiceDidHear(OnboardingStep::meetCoach, take(QStringLiteral("For the coach"))));
    EXPECT_EQ(practice().coachRead(), OnboardingPractice::CoachRead::reading);
    onboarding->coachDidRead(OnboardingStep::meetCoach, tip());
    EXPECT_EQ(practice().coachRead(), OnboardingPractice::CoachRead::tip);
    ASSERT_TRUE(practice().coachTip());
    EXPECT_EQ(practice().coachTip()->after, QStringLiteral("Greetings from"));
    EXPECT_TRUE(getStarted.contains(QStringLiteral("openTip")));

    // Trying again on the coach's step forgets what the coach read.
    onboarding->resetPractice();
    EXPECT_EQ(practice().coachRead(), OnboardingPractice::CoachRead::none);
    EXPECT_FALSE(practice().coachTip());
    EXPECT_EQ(practice().state(), OnboardingPractice::State::waiting);
    EXPECT_FALSE(practice().take(OnboardingStep::meetCoach));
    EXPECT_TRUE(practice().take(OnboardingStep::tryWithHelp)) << "another step's take stays";
}

// The step can overrule the setting: tryWithHelp translates with it off, and tryMixed does not
// with it on. tryWhole translates if the setting is on or no other language is preferred, so
// false, false gives true and false, true gives false. tryMessage does not share that exception:
// false, false gives false.
TEST_F(OnboardingPracticeTest, WhichStepsTranslateTheirTakes)
{
    struct Row {
        std::optional<OnboardingStep> step;
        bool translateEnabled;
        bool otherPreferred;
        bool translates;
    };
    const std::vector<Row> rows = {
        {OnboardingStep::tryWithHelp, false, true, true},
        {OnboardingStep::tryMixed, true, true, false},
        {OnboardingStep::tryWhole, false, false, true}, // only English preferred
        {OnboardingStep::tryWhole, false, true, false},
        {OnboardingStep::tryWhole, true, true, true},
        {OnboardingStep::tryMessage, false, false, false},
        {OnboardingStep::meetCoach, true, false, true},
        {std::nullopt, true, false, true},
        {std::nullopt, false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE((row.step ? toWire(*row.step) : QStringLiteral("no step")).toStdString() + " translate " +
                     std::to_string(row.translateEnabled) + " other " + std::to_string(row.otherPreferred));
        translateEnabled = row.translateEnabled;
        otherPreferred = row.otherPreferred;
        // No run has been begun here, so the answer comes from the step passed in and the two
        // links, not from where a run stands.
        EXPECT_EQ(onboarding->translatesTake(row.step), row.translates);
    }
}

// Entering a step takes its state from the stored take: heard if there is one, waiting if not. The
// failure on changeMind leaves no take behind, so returning there finds it waiting, while
// tryMessage keeps its take.
TEST_F(OnboardingPracticeTest, GoingBackToAStepWithATakeShowsItHeard)
{
    at(OnboardingStep::tryMessage);
    ASSERT_TRUE(onboarding->practiceDidHear(OnboardingStep::tryMessage, take(QStringLiteral("Hi there"))));
    EXPECT_EQ(getStarted, QStringList{QStringLiteral("dictate")});
    at(OnboardingStep::changeMind);
    onboarding->practiceDidFail(OnboardingStep::changeMind, QStringLiteral("Nothing heard"));
    EXPECT_EQ(practice().state(), OnboardingPractice::State::failed);

    onboarding->goBack();
    ASSERT_EQ(onboarding->step(), OnboardingStep::tryMessage);
    EXPECT_EQ(practice().state(), OnboardingPractice::State::heard);
    EXPECT_EQ(practice().take(OnboardingStep::tryMessage), take(QStringLiteral("Hi there")));
    at(OnboardingStep::changeMind);
    EXPECT_EQ(practice().state(), OnboardingPractice::State::waiting) << "a failure is not kept";
}

} // namespace
