// The walkthrough's question steps in the main window, drawn offscreen and pressed as a screen
// reader presses: the help step's cards (the coach's stored at once) and greeting, the languages
// step's checklist with its limit, the consent step's agree, busy and failure line, and the
// permissions step's microphone check; with their pictures for a person to look at.
#include "ScriptedAgreement.h"
#include "WalkthroughViewTest.h"
#include "app/QmlPlugins.h"
#include "hotkeys/ShortcutSettings.h"

#include "account/SessionStore.h"
#include "audio/MicrophoneSelection.h"
#include "audio/MicrophoneSettings.h"
#include "coach/CoachPreferences.h"
#include "coach/CoachSettings.h"
#include "core/Localized.h"
#include "fakes/FakeMicrophones.h"
#include "fakes/FakeSecretStore.h"
#include "kit/OnboardingTokens.h"
#include "onboarding/OnboardingProfile.h"
#include "onboarding/OnboardingSettings.h"
#include "service/ServerClient.h"
#include "style/StyleSettings.h"
#include "support/TestSettings.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include <cmath>

using namespace vq;

namespace {

class SetupStepsQmlTest : public test::WalkthroughViewTest {
protected:
    // The hook reads `agreement` only when the consent step calls it, so it can be set here before
    // that member is constructed. The member is destroyed before the base fixture's own members,
    // which lets an `agree()` that still waits finish while those exist.
    SetupStepsQmlTest()
    {
        agreeConsent = [this] { return agreement.agree(); };
    }
    // Reads the ticked state as a screen reader gets it. An item that is not shown gives false as
    // well, so a test first waits for the item before it takes false to mean unticked.
    bool checked(const char* name) const
    {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(shown(name));
        return a && a->state().checked;
    }
    // The preferences as the next launch reads them.
    test::TestSettings stored() { return test::TestSettings(defaults, test::TestSettings::Scope::own); }

    // Its `agreed` starts as false, so a test that only sets `answer` gets a refused agreement.
    test::ScriptedAgreement agreement;
};

// The three cards start as dictation on, translation off and coach on. The test unticks coach and
// dictation to reach the state with nothing ticked, then ticks translation alone to show that one
// card is enough to go on.
TEST_F(SetupStepsQmlTest, TheHelpCardsSteerTheRunAndTheCoachIsStoredAtOnce)
{
    // The blanks in front and the further names check how the greeting is made: it uses only the
    // first word, "Ada".
    displayName = QStringLiteral("  Ada King Lovelace");
    open(true);
    beginAt(OnboardingStep::help);
    WAIT_FOR(shown("helpCoach"));
    EXPECT_EQ(shown("greeting")->property("text").toString(),
              localized("onboarding.help.welcome %@", QStringLiteral("Ada")));
    EXPECT_TRUE(checked("helpDictation"));
    EXPECT_FALSE(checked("helpTranslation"));
    EXPECT_TRUE(checked("helpCoach"));
    screenshot(QStringLiteral("help"));

    // The coach card writes the switch the moment it is pressed.
    pressAccessibly(shown("helpCoach"));
    // The settings are read straight after the press, without waiting, while the card's own ticked
    // state is waited for below.
    EXPECT_FALSE(settings.coach().coaching());
    EXPECT_FALSE(stored().coach().coaching()) << "stored under coaching.enabled at once";
    WAIT_FOR(!checked("helpCoach"));

    // With nothing ticked Continue is off, and Return does nothing.
    pressAccessibly(shown("helpDictation"));
    EXPECT_FALSE(onboarding->wantsDictation());
    WAIT_FOR(!shown("continueButton")->isEnabled());
    press(Qt::Key_Return);
    // Waiting for the drawn frame gives the key time to arrive. Without it the step would compare
    // equal merely because Return had not been handled yet.
    ASSERT_TRUE(test::ViewTest::drawn(*view)) << "the key handled and drawn";
    EXPECT_EQ(onboarding->step(), OnboardingStep::help);

    pressAccessibly(shown("helpTranslation"));
    EXPECT_TRUE(onboarding->wantsTranslation());
    WAIT_FOR(shown("continueButton")->isEnabled());
    screenshot(QStringLiteral("help-translation"));
    pressAccessibly(shown("continueButton"));
    // Only leaving the step is checked, not which step follows.
    WAIT_FOR(onboarding->step() != OnboardingStep::help);
}

TEST_F(SetupStepsQmlTest, WithoutADisplayNameThereIsNoGreeting)
{
    // A name made of blanks counts as no name, so there is no greeting with an empty place in it.
    displayName = QStringLiteral("   ");
    open(true);
    beginAt(OnboardingStep::help);
    // The card is waited for first, so that the missing greeting is judged on a step that is
    // already drawn.
    WAIT_FOR(shown("helpCoach"));
    EXPECT_FALSE(shown("greeting"));
}

// English is not offered as a pick, but it is part of the stored answer. While picking, the
// profile holds the picks alone, here "es"; Continue then puts "en" after the first pick, so the
// picks es, fr are stored as es, en, fr.
TEST_F(SetupStepsQmlTest, TheLanguageListTakesTwoPicksAndContinueStoresTheAnswer)
{
    open(true);
    beginAt(OnboardingStep::languages);
    WAIT_FOR(shown("languageList"));
    // The full height of the list, without the limit line. Once the second pick brings that line
    // in, the list gives up 30 and stands at 236.
    EXPECT_EQ(shown("languageList")->height(), 266);
    EXPECT_FALSE(shown("languageLimit"));
    EXPECT_FALSE(shown("artEnglish"));

    WAIT_FOR(live("languageRow-es"));
    pressAccessibly(live("languageRow-es"));
    // Each pick is stored as it is made, before Continue is pressed.
    EXPECT_EQ(stored().onboarding().onboardingProfile().languages, QStringList{QStringLiteral("es")});
    WAIT_FOR(shown("artEnglish"));
    WAIT_FOR(live("languageRow-fr"));
    pressAccessibly(live("languageRow-fr"));
    WAIT_FOR(shown("languageLimit"));
    EXPECT_EQ(shown("languageLimit")->property("text").toString(),
              localized("onboarding.languages.others.limit %@", QStringLiteral("2")));
    WAIT_FOR(shown("languageList")->height() == 236);
    WAIT_FOR(live("languageRow-de"));
    EXPECT_FALSE(live("languageRow-de")->isEnabled()) << "a third cannot be ticked";
    // The disabled row is pressed all the same, to show that the picks themselves stay at two and
    // not only that the row looks disabled.
    pressAccessibly(live("languageRow-de"));
    EXPECT_EQ(answers->languagePicks(), (QStringList{QStringLiteral("es"), QStringLiteral("fr")}));
    screenshot(QStringLiteral("languages-full"));

    // A search never lists English; ticking a find clears the search.
    QQuickItem* search = shown("languageSearch");
    search->setProperty("text", QStringLiteral("english"));
    // The model's query follows the field's text, so it is waited for. Looking for the English row
    // earlier would test the unfiltered list.
    WAIT_FOR(answers->languageRows()->query() == u"english");
    EXPECT_FALSE(live("languageRow-en"));
    search->setProperty("text", QString());

    pressAccessibly(shown("continueButton"));
    WAIT_FOR(onboarding->step() != OnboardingStep::languages);
    // The profile and the style settings must get the same languages in the same order; both are
    // compared as whole lists.
    EXPECT_EQ(stored().onboarding().onboardingProfile().languages,
              (QStringList{QStringLiteral("es"), QStringLiteral("en"), QStringLiteral("fr")}));
    EXPECT_EQ(settings.style().preferredLanguages(),
              (QStringList{QStringLiteral("es"), QStringLiteral("en"), QStringLiteral("fr")}));
}

// The agreement is scripted to be refused. The test walks through the busy state, the failure line
// with the button usable again, and then leaving by the second link, which takes the failure line
// away.
TEST_F(SetupStepsQmlTest, ConsentAgreesOnceShowsTheFailureLineAndNotNowClearsIt)
{
    // These four build on each other and are locals of the test, so they are gone before the
    // fixture's members are. That is why the window is closed by hand at the end.
    ServerClient client;
    test::FakeSecretStore keyring;
    SessionStore store(defaults, client, keyring);
    AIConsent consent(store, gate, client);
    // Set before the window opens, so that the walkthrough finds consent still to be given.
    consented = false;
    open(true, &consent);
    beginAt(OnboardingStep::consent);
    WAIT_FOR(shown("consentTitle"));
    EXPECT_EQ(shown("continueButton")->property("text").toString(), localized("privacy.consent.agree"));
    EXPECT_TRUE(shown("consentArt") && shown("splitArtImage")) << "the consent's own picture";
    EXPECT_TRUE(shown("secondaryLink"));
    screenshot(QStringLiteral("consent"));

    pressAccessibly(shown("continueButton"));
    // The agreement runs up to its wait within the press itself, so the busy state can be checked
    // without waiting.
    EXPECT_TRUE(onboarding->consentBusy());
    WAIT_FOR(!shown("continueButton")->isEnabled());
    // This second press comes while the first agreement still waits for `answer`. A second call
    // would raise `calls` to 2.
    pressAccessibly(shown("continueButton"));
    EXPECT_EQ(agreement.calls, 1) << "one agreement while one is on its way";

    // Lets the waiting agreement finish with `agreed` still false, which is what brings up the
    // failure line.
    agreement.answer.set();
    WAIT_FOR(shown("consentError"));
    EXPECT_EQ(shown("consentError")->property("text").toString(), localized("privacy.consent.failed"));
    // The button is back on after a failure, so the person can try again from the same step.
    EXPECT_TRUE(shown("continueButton")->isEnabled());
    EXPECT_EQ(onboarding->step(), OnboardingStep::consent);
    screenshot(QStringLiteral("consent-failed"));

    pressAccessibly(shown("secondaryLink"));
    EXPECT_EQ(onboarding->consentError(), QString());
    WAIT_FOR(onboarding->step() != OnboardingStep::consent);
    // The window goes before the consent it shows.
    window.reset();
    // `view` is cleared together with the window, so that it is not left pointing at something
    // gone.
    view = nullptr;
}

// Both steps store a choice when it is pressed, not when the step is left. The stored value is
// read again after Return, to show that moving on does not put the default back.
TEST_F(SetupStepsQmlTest, TheFormattingAndCoachStyleChoicesAreStoredWhenTapped)
{
    open(true);
    beginAt(OnboardingStep::formatting);
    WAIT_FOR(shown("level-high"));
    // This is the accessible state of a card nobody has pressed, so it shows the default.
    EXPECT_TRUE(checked("level-light")) << "a new person starts on light";
    pressAccessibly(shown("level-high"));
    EXPECT_EQ(stored().style().formatting(), FormattingLevel::high) << "stored under formatting.enabled at once";
    WAIT_FOR(checked("level-high"));
    EXPECT_EQ(shown("pasted")->property("text").toString(), localized("onboarding.format.high"));
    screenshot(QStringLiteral("formatting"));
    pressAccessibly(shown("level-off"));
    // With formatting off, the pasted sample is word for word what was said, so the two texts are
    // compared with each other and not with a fixed string.
    WAIT_FOR(shown("pasted")->property("text") == shown("said")->property("text"));
    press(Qt::Key_Return);
    WAIT_FOR(onboarding->step() != OnboardingStep::formatting);
    EXPECT_EQ(stored().style().formatting(), FormattingLevel::off);

    // Goes straight to the step, so the test does not depend on what the walkthrough puts between
    // the two.
    onboarding->go(OnboardingStep::coachStyle);
    WAIT_FOR(shown("style-full"));
    EXPECT_TRUE(checked("style-starter")) << "the stored default";
    // The full display's preview is the coach's own card, compact, with the sample tip.
    QQuickItem* sample = shown("coachStyleSample");
    ASSERT_NE(sample, nullptr);
    EXPECT_TRUE(sample->property("compact").toBool());
    EXPECT_EQ(sample->findChild<QQuickItem*>("coachCardHeadline")->property("text").toString(),
              localized("onboarding.sample.headline"));
    // The context is part of the card but hidden in the compact form, so it is looked up as a
    // child and checked for visibility.
    EXPECT_FALSE(sample->findChild<QQuickItem*>("coachCardContext")->isVisible());
    pressAccessibly(shown("style-full"));
    EXPECT_EQ(stored().coach().coachDisplay(), CoachDisplay::full) << "stored under coaching.display at once";
    WAIT_FOR(checked("style-full") && !checked("style-starter"));
    screenshot(QStringLiteral("coach-style"));
    press(Qt::Key_Return);
    // Leaving this step may mean another step or the finish of the walkthrough, so either one
    // counts as having moved on.
    WAIT_FOR(onboarding->step() != OnboardingStep::coachStyle || onboarding->isFinishing());
    EXPECT_EQ(stored().coach().coachDisplay(), CoachDisplay::full);
}

// One button does different work as the rows open: with the microphone blocked it offers the
// settings, and at the accessibility row it reads Continue and asks for the bus. The second link
// is the way past a row without its permission.
TEST_F(SetupStepsQmlTest, PermissionsOpenTheirRowsInTurnAndContinueAsksForTheBus)
{
    open(true);
    microphone = PermissionsStep::Microphone::blocked;
    beginAt(OnboardingStep::permissions);
    WAIT_FOR(shown("microphoneRow"));
    EXPECT_EQ(shown("continueButton")->property("text").toString(), localized("onboarding.permissions.openSettings"));
    EXPECT_TRUE(shown("microphoneRow")->findChild<QQuickItem*>("permissionDetail")->isVisible());
    screenshot(QStringLiteral("permissions-micOff"));

    // Going on without the microphone opens the accessibility row; Continue asks for the bus.
    pressAccessibly(shown("secondaryLink"));
    WAIT_FOR(shown("continueButton")->property("text") == localized("common.continue"));
    EXPECT_TRUE(shown("accessibilityRow")->findChild<QQuickItem*>("permissionDetail")->isVisible());
    screenshot(QStringLiteral("permissions-ax"));
    pressAccessibly(shown("continueButton"));
    // The fixture counts the requests; one press must make exactly one.
    EXPECT_EQ(accessibilityPrompts, 1);
    // The link is tested for null first, because the condition is tried again and again while the
    // row is being redrawn.
    WAIT_FOR(shown("secondaryLink") &&
             shown("secondaryLink")->property("text") == localized("onboarding.permissions.goOnWithoutAx"));

    // The bus comes on: the window is brought forward and Continue moves on.
    accessibilityGranted = true;
    microphone = PermissionsStep::Microphone::granted;
    permissions->accessibilityChanged(true);
    // Checked without waiting: the window is brought forward within the notice itself.
    EXPECT_EQ(broughtForward, 1);
    WAIT_FOR(shown("accessibilityRow")->findChild<QQuickItem*>("permissionGranted")->isVisible());
    EXPECT_EQ(live("drawnSwitch")->property("on").toBool(), true);
    screenshot(QStringLiteral("permissions-done"));
    press(Qt::Key_Return);
    WAIT_FOR(onboarding->step() != OnboardingStep::permissions);
}

TEST_F(SetupStepsQmlTest, TheKeyCapLightsWhileTheKeyIsHeldAndLetsGoWhenTheStepGoes)
{
    open(true);
    beginAt(OnboardingStep::key);
    WAIT_FOR(shown("bigKeyCap"));
    QQuickItem* cap = shown("bigKeyCap");
    EXPECT_EQ(cap->findChild<QQuickItem*>("keyName")->property("text").toString(), u"Ctrl");
    // The interface is asked for anew on each call, so the condition that waits on it sees the
    // current state and not one taken earlier.
    const auto pressed = [&] { return QAccessible::queryAccessibleInterface(cap)->state().pressed; };
    EXPECT_FALSE(pressed());
    // The title holds the key as a cap; screen readers read the whole sentence with its label.
    QQuickItem* title = shown("keyTitle");
    ASSERT_NE(title, nullptr);
    QQuickItem* inlineKey = shown("inlineKey");
    ASSERT_NE(inlineKey, nullptr);
    EXPECT_TRUE(title->isAncestorOf(inlineKey));
    EXPECT_EQ(inlineKey->property("text").toString(), answers->dictateKey());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(title)->role(), QAccessible::Heading);
    // The drawn title is broken up by the key cap inside it, so its accessible name has to be the
    // whole sentence with the key's label filled in.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(title)->text(QAccessible::Name),
              localized("onboarding.key.title %@", answers->dictateKey()));
    screenshot(QStringLiteral("key"));

    // Held by hand, with no matching release anywhere in the test. The key's return to not held at
    // the end can therefore only come from leaving the step.
    onboarding->setKeyHeld(true);
    WAIT_FOR(pressed());
    EXPECT_EQ(cap->findChild<QQuickItem*>("keyCapFace")->property("color").value<QColor>(),
              OnboardingTokens::greenTint());
    screenshot(QStringLiteral("key-held"));

    // Leaving while the key is still held leaves no cap lit.
    press(Qt::Key_Return);
    WAIT_FOR(onboarding->step() != OnboardingStep::key);
    WAIT_FOR(!onboarding->keyHeld());
}

TEST_F(SetupStepsQmlTest, TheMicrophoneCheckReadsItsNewestLevelToScreenReadersAndOffersTheMicrophones)
{
    test::FakeMicrophoneDevices devices;
    // The name carries markup on purpose: the menu has to show the tags as they are, not bold
    // text.
    devices.plug(QStringLiteral("usb"), QStringLiteral("USB <b>Mic</b>"));
    auto selection = std::make_shared<MicrophoneSelection>(devices, settings.microphones(), *clock);
    open(true);
    // Handed over before the step is reached, so the test made when the strip shows already uses
    // the fake devices.
    micCheck->useMicrophones(selection);
    beginAt(OnboardingStep::permissions);
    WAIT_FOR(shown("micMeter"));
    ASSERT_TRUE(micCheck->test()) << "the strip's test is made as it shows";

    QAccessibleInterface* meter = QAccessible::queryAccessibleInterface(shown("micMeter"));
    ASSERT_TRUE(meter && meter->valueInterface());
    EXPECT_EQ(meter->role(), QAccessible::ProgressBar);
    EXPECT_EQ(meter->text(QAccessible::Name), localized("onboarding.mic.level"));
    EXPECT_DOUBLE_EQ(meter->valueInterface()->currentValue().toDouble(), 0.12);
    // A bar is 8 high plus 28 times its level. At the resting level of 0.12 that is 8 + 3.36 =
    // 11.36.
    EXPECT_NEAR(shown("micBar13")->height(), 11.36, 0.01);
    EXPECT_EQ(shown("micQuestion")->property("text").toString(), localized("onboarding.mic.question"));
    screenshot(QStringLiteral("mic-check"));

    micCheck->test()->meter()->push(0.9);
    // The newest level is what the meter reports to screen readers. It is also the height of bar
    // 13, 8 + 25.2 = 33.2, while bar 0 stays at its resting height, so one push does not raise the
    // whole strip.
    WAIT_FOR(std::abs(meter->valueInterface()->currentValue().toDouble() - 0.9) < 1e-9);
    WAIT_FOR(std::abs(shown("micBar13")->height() - (8 + 28 * 0.9)) < 0.01);
    EXPECT_NEAR(shown("micBar0")->height(), 11.36, 0.01);

    // The menu lists the system default and the connected microphone, its name as plain text;
    // choosing one stores it as the favourite.
    pressAccessibly(shown("micChange"));
    WAIT_FOR(shown("micChoice1"));
    EXPECT_EQ(shown("micChoice0")->property("title").toString(), localized("onboarding.mic.systemDefault"));
    EXPECT_EQ(shown("micChoice1")->property("title").toString(), QStringLiteral("USB <b>Mic</b>"));
    pressAccessibly(shown("micChoice1"));
    WAIT_FOR(settings.microphones().favouriteMicrophones().value(0).uid == u"usb");
    // The level was 0.9 before the choice, so finding 0.12 again shows a new meter. `test()` is
    // called afresh because the earlier object may be gone.
    WAIT_FOR(micCheck->test()->meter()->level() == 0.12); // the test started again

    // Leaving the step ends the strip's test.
    onboarding->go(OnboardingStep::key);
    WAIT_FOR(!micCheck->test());
}

// One long run through the editor, where each part builds on the keys the one before left:
// dictation grows from one key to two, then to four, and ends with three. The capture is fed by
// hand, so no key is really pressed.
TEST_F(SetupStepsQmlTest, TheKeyEditorAddsRefusesTimesOutAndKeepsTheLastDictationKey)
{
    const Shortcut f5 = Shortcut::key(96), f6 = Shortcut::key(97), f7 = Shortcut::key(98);
    open(true);
    beginAt(OnboardingStep::key);
    WAIT_FOR(shown("noButton"));
    EXPECT_FALSE(shown("shortcutEditor"));
    // The card's width while the editor is closed; opening the editor widens it to 520.
    EXPECT_EQ(shown("keyCard")->width(), 440);

    pressAccessibly(shown("noButton"));
    WAIT_FOR(shown("shortcutEditor"));
    EXPECT_EQ(shown("keyCard")->width(), 520);
    EXPECT_EQ(shown("changeLink")->property("text").toString(), localized("onboarding.key.doneChanging"));
    // Dictation's lone key has no remove button; the empty gestures show a recorder each.
    WAIT_FOR(inWindow("shortcutChip").size() == 1);
    EXPECT_FALSE(live("chipRemove")->isVisible());
    // One for hands-free and one for paste again. Dictation has a key already, so its recorder
    // appears only after the plus is pressed.
    EXPECT_EQ(inWindow("shortcutAddRecorder").size(), 2);
    // Finds a gesture's recorder by its field, for example "handsFree.new", since the recorders
    // share one object name. Gives null when that gesture shows none, which lets a test wait for
    // it to appear.
    const auto addRecorder = [&](const char* gesture) -> QQuickItem* {
        for (QQuickItem* i : inWindow("shortcutAddRecorder"))
            if (i->property("field").toString() == QLatin1String(gesture) + QLatin1String(".new"))
                return i;
        return nullptr;
    };
    // Counts only the chips that can be seen; a chip that exists but is hidden adds nothing.
    const auto chips = [&] {
        int n = 0;
        for (QQuickItem* i : inWindow("shortcutChip"))
            n += i->isVisible();
        return n;
    };
    // Hands the capture a finished recording, which goes to the field that is recording at that
    // moment. A recorder or the plus must therefore be pressed first.
    const auto captured = [&](const Shortcut& s) {
        capture.receive({ShortcutRecorder::Outcome::Kind::finished, s, {}});
    };
    screenshot(QStringLiteral("key-editing"));

    // The plus records a second dictation key.
    pressAccessibly(shown("shortcutPlus"));
    EXPECT_EQ(capture.activeField(), QStringLiteral("dictation.new"));
    WAIT_FOR(addRecorder("dictation"));
    EXPECT_EQ(addRecorder("dictation")->property("label").toString(), localized("shortcuts.recorder.recording"));
    EXPECT_FALSE(shown("shortcutPlus"));
    screenshot(QStringLiteral("key-recording"));
    captured(f5);
    WAIT_FOR(chips() == 2);
    // The new key goes behind the default one, and it is stored without leaving the editor.
    EXPECT_EQ(stored().hotkeys().dictation(), (QList<Shortcut>{ShortcutSettings::defaultDictation(), f5}));

    // Dictation's key recorded into hands-free is refused with a banner naming dictation.
    pressAccessibly(addRecorder("handsFree"));
    captured(f5);
    WAIT_FOR(shown("conflictBanner"));
    EXPECT_EQ(shown("conflictBanner")->property("message").toString(),
              localized("shortcuts.conflict.otherGesture %@ %@",
                        {f5.displayString(layout), localized("shortcuts.gesture.dictation")}));
    // A refused key leaves the gesture as it was, here without any key.
    EXPECT_TRUE(settings.hotkeys().handsFree().isEmpty());
    screenshot(QStringLiteral("key-conflict"));

    // Closing the editor keeps the line for when it opens again.
    pressAccessibly(shown("changeLink"));
    WAIT_FOR(!shown("shortcutEditor"));
    EXPECT_FALSE(shown("conflictBanner"));
    pressAccessibly(shown("changeLink"));
    WAIT_FOR(shown("conflictBanner"));

    // A recording left alone for 30 s ends with the capture's banner, and clears the conflict.
    pressAccessibly(addRecorder("pasteAgain"));
    EXPECT_EQ(capture.activeField(), QStringLiteral("pasteAgain.new"));
    // Moving the manual clock by the whole limit ends the recording without a real wait.
    clock->advance(ShortcutCapture::kWatchdogMs);
    WAIT_FOR(shown("rejectionBanner"));
    EXPECT_EQ(shown("rejectionBanner")->property("message").toString(), localized("shortcuts.capture.timedOut"));
    WAIT_FOR(!shown("conflictBanner"));
    screenshot(QStringLiteral("key-timed-out"));

    // Four dictation keys leave no plus; a removed one brings it back.
    for (const Shortcut& s : {f6, f7}) {
        pressAccessibly(shown("shortcutPlus"));
        // The key can follow the press at once, because pressing the plus sets the active field
        // directly. Two rounds bring dictation from two keys to four.
        captured(s);
    }
    WAIT_FOR(chips() == 4);
    EXPECT_FALSE(shown("shortcutPlus"));
    EXPECT_FALSE(shown("rejectionBanner")) << "a new recording cleared the time-out";
    screenshot(QStringLiteral("key-full"));
    // Takes the first remove button found, which belongs to the default key. Removing it shows
    // that the default can go as long as other keys remain: f5, f6 and f7 stay in their order.
    pressAccessibly(live("chipRemove"));
    WAIT_FOR(chips() == 3);
    EXPECT_EQ(stored().hotkeys().dictation(), (QList<Shortcut>{f5, f6, f7}));
    WAIT_FOR(shown("shortcutPlus"));
}

} // namespace
