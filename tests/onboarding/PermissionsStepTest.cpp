// The permissions step on fakes: which permission is open for each state, the buttons and what
// they do, the accessibility prompt asked once per visit, and the window brought forward only
// by a grant.
#include "onboarding/PermissionsStep.h"

#include "core/Defaults.h"
#include "fakes/FakeDesktopApps.h"
#include "onboarding/Onboarding.h"
#include "onboarding/SettingsPanels.h"
#include "support/TestClock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

using Open = PermissionsStep::Open;
using Mic = PermissionsStep::Microphone;
using Action = PermissionsStep::Action;

// The twelve rows are every mix of three microphone states and two flags. openFor is called
// without an object, so the order of precedence is pinned here without a flow or links.
TEST(PermissionsStepTableTest, TheOpenPermissionFollowsTheMicrophoneThenAccessibility)
{
    const struct {
        Mic mic;
        // Counts an ungranted microphone as settled: blocked with accessibility missing gives
        // micOff when this is false and ax when it is true. For a granted microphone it changes
        // nothing.
        bool withoutMicrophone;
        bool accessibility;
        Open open;
    } rows[] = {
        {Mic::notDetermined, false, false, Open::mic}, {Mic::notDetermined, false, true, Open::mic},
        {Mic::blocked, false, false, Open::micOff},    {Mic::blocked, false, true, Open::micOff},
        {Mic::granted, false, false, Open::ax},        {Mic::granted, true, false, Open::ax},
        {Mic::granted, false, true, Open::none},       {Mic::granted, true, true, Open::none},
        {Mic::notDetermined, true, false, Open::ax},   {Mic::blocked, true, false, Open::ax},
        {Mic::notDetermined, true, true, Open::none},  {Mic::blocked, true, true, Open::none},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << int(row.mic) << row.withoutMicrophone << row.accessibility);
        EXPECT_EQ(PermissionsStep::openFor(row.mic, row.withoutMicrophone, row.accessibility), row.open);
    }
}

TEST(PermissionsStepTableTest, TheButtonsFollowTheOpenPermission)
{
    // Going on without the microphone has an action of its own because accessibility may still
    // have to be dealt with, while going on without accessibility simply advances. Having asked
    // changes the buttons only for ax; the two rows for none are alike.
    const struct {
        Open open;
        bool asked;
        const char* continueKey;
        Action onContinue;
        const char* secondaryKey;
        Action onSecondary;
    } rows[] = {
        {Open::mic, false, "common.continue", Action::requestMicrophone, "", Action::none},
        {Open::micOff, false, "onboarding.permissions.openSettings", Action::openMicrophoneSettings,
         "onboarding.permissions.goOnWithoutMic", Action::goOnWithoutMicrophone},
        {Open::ax, false, "common.continue", Action::promptAccessibility, "", Action::none},
        {Open::ax, true, "onboarding.permissions.openSettings", Action::openAccessibilitySettings,
         "onboarding.permissions.goOnWithoutAx", Action::advance},
        {Open::none, false, "common.continue", Action::advance, "", Action::none},
        {Open::none, true, "common.continue", Action::advance, "", Action::none},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << int(row.open) << row.asked);
        const auto b = PermissionsStep::buttonsFor(row.open, row.asked);
        // Compares the characters, where EXPECT_EQ on two const char* would compare addresses. A
        // null pointer would not match "", so a missing secondary button has to be an empty
        // string.
        EXPECT_STREQ(b.continueKey, row.continueKey);
        EXPECT_EQ(b.onContinue, row.onContinue);
        EXPECT_STREQ(b.secondaryKey, row.secondaryKey);
        EXPECT_EQ(b.onSecondary, row.onSecondary);
    }
}

// Runs a PermissionsStep over a real Onboarding, with links that read the state members below and
// count calls in the others. The step asks the links afresh, so a test changes a permission by
// assigning mic or accessibility, and openName follows even without a change being reported. Each
// test starts on the entered step with the microphone granted and accessibility missing, so ax is
// open.
class PermissionsStepTest : public ClockTest {
protected:
    PermissionsStepTest()
    {
        Onboarding::Links flowLinks;
        flowLinks.signedIn = [] { return true; };
        flowLinks.aiConsented = [] { return true; };
        flow = std::make_unique<Onboarding>(std::move(flowLinks), defaults, *clock);
        flow->begin(OnboardingRun::deviceSetup, false);
        PermissionsStep::Links links;
        links.microphone = [this] { return mic; };
        links.accessibilityGranted = [this] { return accessibility; };
        links.requestMicrophone = [this] { ++micRequests; };
        links.promptAccessibility = [this](CancelToken token) { return prompt(token); };
        links.openMicrophoneSettings = [this] { ++micSettings; };
        // Does nothing when called but has to be set: a step without this link offers no settings
        // button and puts going on without accessibility on Continue.
        links.openAccessibilitySettings = [] {};
        links.bringForward = [this] { ++broughtForward; };
        step = std::make_unique<PermissionsStep>(std::move(links), *flow);
        step->enter();
    }
    // Stands in for the desktop's prompt. The count goes up before the first suspension, so it can
    // be checked as soon as proceed returns. No test sets promptAnswer, so the wait stays pending
    // until its token is cancelled.
    QCoro::Task<void> prompt(CancelToken token)
    {
        ++prompts;
        co_await promptAnswer.wait(token);
    }

    Defaults defaults;
    std::unique_ptr<Onboarding> flow;
    Mic mic = Mic::granted;
    bool accessibility = false;
    int micRequests = 0;
    int micSettings = 0;
    int prompts = 0;
    int broughtForward = 0;
    AsyncEvent promptAnswer;
    // Declared last so that it is destroyed first, while the flow, the counters and the
    // promptAnswer its links and a pending prompt use still exist.
    std::unique_ptr<PermissionsStep> step;
};

TEST_F(PermissionsStepTest, ContinueAsksForTheBusOnceThenOffersSettingsAndGoingOnWithout)
{
    EXPECT_EQ(step->openName(), u"ax");
    EXPECT_EQ(step->titleKey(), u"onboarding.permissions.title");
    step->proceed();
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(step->continueKey(), u"onboarding.permissions.openSettings");
    EXPECT_EQ(step->secondaryKey(), u"onboarding.permissions.goOnWithoutAx");
    // The prompt is still unanswered here: having asked is enough to switch Continue to the
    // settings, whatever comes of the asking.
    step->proceed();
    EXPECT_EQ(prompts, 1) << "once asked, Continue opens the settings instead";

    // The screen goes while the prompt is under way: its wait ends with the screen.
    step->leave();
    QCoreApplication::processEvents();
    // Coming back asks again.
    step->enter();
    // The ordinary label shows that entering forgot the earlier asking; otherwise it would still
    // be openSettings.
    EXPECT_EQ(step->continueKey(), u"common.continue");
    step->proceed();
    EXPECT_EQ(prompts, 2);
    step->secondary();
    EXPECT_EQ(step->openName(), u"ax") << "no secondary before asking";
}

TEST_F(PermissionsStepTest, WithoutSettingsToOpenGoingOnIsTheOnlyButton)
{
    PermissionsStep::Links links;
    links.microphone = [this] { return mic; };
    links.accessibilityGranted = [this] { return accessibility; };
    links.promptAccessibility = [this](CancelToken token) { return prompt(token); };
    // A second step on the fixture's flow, with neither settings link. Where buttonsFor gives
    // openSettings and goOnWithoutAx, this step moves the second to Continue and leaves the
    // secondary empty.
    PermissionsStep bare(std::move(links), *flow);
    bare.enter();
    bare.proceed();
    EXPECT_EQ(bare.continueKey(), u"onboarding.permissions.goOnWithoutAx");
    EXPECT_EQ(bare.secondaryKey(), u"");
    // The microphone comes before accessibility, so blocking it now takes the step back to micOff
    // although the bus has already been asked for.
    mic = Mic::blocked;
    EXPECT_EQ(bare.openName(), u"micOff");
    EXPECT_EQ(bare.continueKey(), u"onboarding.permissions.goOnWithoutMic");
    // Ends the prompt that proceed left waiting before the step goes out of scope.
    bare.leave();
}

TEST_F(PermissionsStepTest, AGrantOnTheScreenBringsTheWindowForwardAndARevocationDoesNot)
{
    // Set before the change is reported, because openName and titleKey go by what the link
    // answers.
    accessibility = true;
    step->accessibilityChanged(true);
    EXPECT_EQ(broughtForward, 1);
    EXPECT_EQ(step->openName(), u"none");
    EXPECT_EQ(step->titleKey(), u"onboarding.permissions.done");
    accessibility = false;
    step->accessibilityChanged(false);
    EXPECT_EQ(broughtForward, 1);
    // Accessibility is missing again at this point, so a grant brings the window forward even when
    // it does not complete the step.
    step->microphoneChanged(true);
    EXPECT_EQ(broughtForward, 2);
    // Away from the screen (the bus turned on by the desktop, say), a grant leaves the window be.
    step->leave();
    step->accessibilityChanged(true);
    step->microphoneChanged(true);
    EXPECT_EQ(broughtForward, 2);
}

TEST_F(PermissionsStepTest, ARefusedMicrophoneOffersSettingsAndGoingOnWithoutIt)
{
    mic = Mic::blocked;
    EXPECT_EQ(step->openName(), u"micOff");
    EXPECT_EQ(step->microphoneTitleKey(), u"onboarding.permissions.micOff.title");
    EXPECT_EQ(step->microphoneDetailKey(), u"onboarding.permissions.micOff.detail");
    step->proceed();
    EXPECT_EQ(micSettings, 1);
    EXPECT_EQ(micRequests, 0) << "a refused microphone is not asked again";

    // Without it while accessibility is missing: the step stays on the accessibility row, the
    // microphone row keeps the refused title with the ordinary detail, closed.
    step->secondary();
    // The choice is remembered by the step: openFor now gets blocked, true, false and answers ax,
    // where before the click it got blocked, false, false and answered micOff.
    EXPECT_EQ(step->openName(), u"ax");
    EXPECT_EQ(step->microphoneTitleKey(), u"onboarding.permissions.micOff.title");
    EXPECT_EQ(step->microphoneDetailKey(), u"onboarding.permissions.mic.detail");
    EXPECT_FALSE(step->microphoneOpen());
    EXPECT_EQ(flow->step(), OnboardingStep::permissions);
}

TEST_F(PermissionsStepTest, GoingOnWithoutTheMicrophoneWithAccessibilityGrantedEndsTheStep)
{
    mic = Mic::blocked;
    accessibility = true;
    // One click is enough: with accessibility granted, going on without the microphone takes
    // openFor from micOff to none, and with nothing left open the flow moves on by itself.
    step->secondary();
    EXPECT_FALSE(flow->isActive()) << "the device set-up run ends after its last step";
}

TEST_F(PermissionsStepTest, AMicrophoneNotYetAskedIsAskedByContinue)
{
    mic = Mic::notDetermined;
    EXPECT_EQ(step->openName(), u"mic");
    EXPECT_TRUE(step->microphoneOpen());
    // The link only counts, so mic stays notDetermined; the request alone grants nothing.
    step->proceed();
    EXPECT_EQ(micRequests, 1);
}

TEST_F(PermissionsStepTest, TheSettingsButtonsOpenTheDesktopsInstalledPanels)
{
    FakeDesktopApps apps;
    apps.install(QStringLiteral("org.gnome.Settings.desktop"), QStringLiteral("Settings"));
    apps.install(QStringLiteral("pavucontrol.desktop"), QStringLiteral("Volume Control"));
    PermissionsStep::Links links;
    links.microphone = [this] { return mic; };
    links.accessibilityGranted = [this] { return accessibility; };
    links.promptAccessibility = [this](CancelToken token) { return prompt(token); };
    links.openMicrophoneSettings = SettingsPanels::opener(apps, SettingsPanels::Panel::sound);
    links.openAccessibilitySettings = SettingsPanels::opener(apps, SettingsPanels::Panel::accessibility);
    PermissionsStep wired(std::move(links), *flow);
    wired.enter();

    wired.proceed();
    EXPECT_TRUE(apps.launches.isEmpty()) << "the first Continue asks for the bus";
    EXPECT_EQ(wired.continueKey(), u"onboarding.permissions.openSettings");
    wired.proceed();
    // The label stays openSettings while the panel behind it changes, from accessibility to sound,
    // because micOff is now the open permission.
    mic = Mic::blocked;
    EXPECT_EQ(wired.continueKey(), u"onboarding.permissions.openSettings");
    wired.proceed();
    using Launch = FakeDesktopApps::Launch;
    // Comparing the whole list checks the order and that there were exactly two launches.
    // Accessibility opens the GNOME settings on their universal-access page; sound goes to
    // pavucontrol, without arguments, although the GNOME settings are installed too.
    EXPECT_EQ(apps.launches,
              (QList<Launch>{{QStringLiteral("org.gnome.Settings.desktop"), {QStringLiteral("universal-access")}, {}},
                             {QStringLiteral("pavucontrol.desktop"), {}, {}}}));
    wired.leave();
}

} // namespace
