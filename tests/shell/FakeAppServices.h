/*
 * Stands in for everything the delegate calls at launch, on a URL and at quit. Plain fields decide
 * the answers, and actions append their name to one list, so a test can compare the whole order of
 * events. Three steps can be held open until the test releases them: the work after the window's
 * frame, the session refresh and the settings flush. The coroutines otherwise finish within the
 * call, which keeps a launch free of event-loop turns unless a test asks for one.
 */
#pragma once

#include "app/AppServices.h"
#include "core/Defaults.h"
#include "core/Task.h"
#include "dictation/DictationSession.h"
#include "dictation/TakeFakes.h"
#include "fakes/FakeEventSource.h"
#include "fakes/FakePasteboard.h"

#include <QStringList>

#include <functional>
#include <utility>

namespace vq::test {

// The delegate's neighbours as plain state: each call is recorded by name, in order.
class FakeAppServices final : public AppServices {
public:
    // Plain queries such as isSignedIn() are not recorded, so how often the delegate asks them
    // does not affect the order checks.
    QStringList calls;
    bool signedIn = false;
    bool cachedToken = false;
    // Together with the signed-out default, this makes an untouched fake open the sign-in gate.
    TokenLookup lookup = TokenLookup::missing;
    std::optional<Onboarding::RelaunchNote> note;
    std::optional<OnboardingRun> automaticRun;
    bool onboardingActive = false;
    bool gateActive = false;
    // Answers only the question about the prompt. Whether the dictation keys may start depends on
    // the shared AccessibilityPermission, which a test sets separately.
    bool accessibilityGranted = true;
    bool windowKey = false;
    bool signInWaiting = false;
    double idleSeconds = 0;
    bool pushPending = false;
    // Counts refreshes begun, including one still held open.
    int refreshes = 0;
    // Finishing the settings flush is up to the test.
    AsyncEvent flushDone;

    void signIn(bool value)
    {
        // Stored before the signal, so a listener that asks isSignedIn() straight away gets the
        // new value.
        signedIn = value;
        Q_EMIT sessionStateChanged();
    }

    // The tap's source the delegate's session gets, and the session's other fakes.
    std::shared_ptr<FakeEventSource> source = std::make_shared<FakeEventSource>();
    // Used by makeSession() along with the pasteboard, which is passed by address, so this fake
    // must outlive the session it made.
    SessionParts session;
    FakePasteboard pasteboard;

    // A session on fakes: nothing of the desktop (display, audio, keyring) is opened.
    std::unique_ptr<DictationSession> makeSession() override
    {
        // Takes the shared Defaults as they stand at this call, so a test's own store must already
        // be installed.
        DictationSession::Collaborators with = sessionCollaborators(session, std::make_unique<FakeDelivery>(),
                                                                    std::make_shared<FakeAccountGate>(), &pasteboard,
                                                                    &Defaults::shared());
        // Swapped for the member above, so a test can see how often the session started listening.
        with.source = source;
        return std::make_unique<DictationSession>(std::move(with));
    }
    void startWatchdog() override { calls << "startWatchdog"; }
    void recoverStrandedDucking() override { calls << "recoverStrandedDucking"; }
    void registerServicesProvider(DictationSession&) override { calls << "registerServicesProvider"; }
    void startBarResidency() override { calls << "startBarResidency"; }
    // A launch that shows a window holds the work for after its frame until the test draws it.
    void afterWindowFrame(std::function<void()> then) override
    {
        calls << "afterWindowFrame";
        // There is one slot: a second call while holding replaces the work already waiting.
        if (holdForFrame)
            heldForFrame = std::move(then);
        else
            then();
    }
    void drawFrame()
    {
        // The slot is emptied before the work runs, so that work may wait for another frame, and a
        // second drawFrame() with nothing held does nothing.
        if (const std::function<void()> then = std::exchange(heldForFrame, nullptr))
            then();
    }
    bool holdForFrame = false;
    std::function<void()> heldForFrame;
    void installDiagnostics() override { calls << "installDiagnostics"; }
    QCoro::Task<void> reportLaunch() override
    {
        calls << "reportLaunch";
        co_return;
    }
    void startSettingsSync() override { calls << "startSettingsSync"; }
    void refreshLearningSidebar() override { calls << "refreshLearningSidebar"; }

    // Not recorded; tests raise the session signal themselves through signIn().
    void followSessionStore() override { }
    bool isSignedIn() const override { return signedIn; }
    bool hasCachedToken() const override { return cachedToken; }
    TokenLookup rememberStoredToken() override
    {
        calls << "rememberStoredToken";
        // A found token also becomes the cached one, so hasCachedToken() is true from then on. A
        // missing or refused one leaves the cache as it was.
        if (lookup == TokenLookup::found)
            cachedToken = true;
        return lookup;
    }
    QCoro::Task<void> refreshSession() override
    {
        calls << "refreshSession";
        // Counted before the wait, so a held refresh already shows up.
        ++refreshes;
        if (holdRefresh)
            co_await refreshDone.wait();
    }
    // A session refresh that answers only once the test says so.
    bool holdRefresh = false;
    // Has an effect only while holdRefresh is set before the refresh begins.
    AsyncEvent refreshDone;
    QCoro::Task<void> resendOnboardingCompletion() override
    {
        calls << "resendOnboardingCompletion";
        co_return;
    }

    QCoro::Task<void> pullSettings() override
    {
        calls << "pullSettings";
        co_return;
    }
    QCoro::Task<void> refreshTerms() override
    {
        calls << "refreshTerms";
        co_return;
    }
    std::optional<Onboarding::RelaunchNote> takeRelaunchNote() override
    {
        calls << "takeRelaunchNote";
        // Hands the note out once and leaves the field empty, which lets a test see that the
        // launch consumed it.
        return std::exchange(note, std::nullopt);
    }
    void resumeOnboarding(const Onboarding::RelaunchNote&) override { calls << "resumeOnboarding"; }
    std::optional<OnboardingRun> automaticOnboardingRun() override { return automaticRun; }
    void beginOnboarding(OnboardingRun) override { calls << "beginOnboarding"; }
    bool onboardingIsActive() const override { return onboardingActive; }
    void beginSignInGate() override
    {
        calls << "beginSignInGate";
        // Stays set for the life of this fake, so the launch sees an open gate when it decides
        // about restoring the window.
        gateActive = true;
    }
    bool signInGateIsActive() const override { return gateActive; }
    bool accessibilityIsGranted() const override { return accessibilityGranted; }
    void promptForAccessibility() override { calls << "promptForAccessibility"; }
    void offerLaunchAtLogin() override { calls << "offerLaunchAtLogin"; }
    StatusMenu::Links statusMenuLinks() override { return {}; }

    void showMainWindow() override { calls << "showMainWindow"; }
    void restoreMainWindowBehind() override { calls << "restoreMainWindowBehind"; }
    bool mainWindowIsKey() const override { return windowKey; }

    QString callbackScheme() const override { return QStringLiteral("voxquill"); }
    bool handleSignInCallback(const SchemeUrl& url) override
    {
        calls << "handleSignInCallback";
        // The host is compared exactly, and without a waiting sign-in even the auth address is
        // turned down.
        return signInWaiting && url.host() == QLatin1String("auth");
    }

    double secondsSinceLastInput() const override { return idleSeconds; }
    void restoreDuckedVolume(double timeoutSeconds) override
    {
        // The timeout is part of the recorded text: a call with 1 is found as "restoreDuckedVolume
        // 1", not by the bare name.
        calls << QStringLiteral("restoreDuckedVolume %1").arg(timeoutSeconds);
    }
    bool settingsPushPending() const override { return pushPending; }
    QCoro::Task<void> flushSettings() override
    {
        calls << "flushSettings";
        // Recorded first and then held, so a test can see the flush begin while the quit is still
        // waiting.
        co_await flushDone.wait();
    }
};

} // namespace vq::test
