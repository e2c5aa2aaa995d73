#pragma once

#include "onboarding/Onboarding.h"

#include "app/StatusMenu.h"
#include "app/launch/SchemeUrl.h"
#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

class DictationSession;

// What the application delegate and its launch need of the rest of the application at launch,
// while running and at quit: one seam, so their rules can be tested on fakes. LiveAppServices calls
// the real shared instances.
class AppServices : public QObject {
    Q_OBJECT
public:
    // The outcome of reading the session token from the keyring without user interaction,
    // handed to the session store (a found token becomes its cached token).
    enum class TokenLookup {
        found,
        refused,
        missing
    };

    // The dictation session the delegate owns, made with the delegate (it starts at launch).
    virtual std::unique_ptr<DictationSession> makeSession() = 0;

    // Launch, in the order the launch calls them (those handed to afterWindowFrame follow the
    // frame of the first window the launch chose).
    virtual void startWatchdog() = 0;
    virtual void recoverStrandedDucking() = 0;
    virtual void registerServicesProvider(DictationSession& session) = 0;
    // Puts the resting bar on screen and makes the pill's window (the launch calls it once the
    // window it chose has drawn its first frame, or once it chose none).
    virtual void startBarResidency() = 0;
    // Runs `then` once the first frame of a main window already showing is drawn (at most a few
    // seconds later), else at once: what that window does not need waits for it.
    virtual void afterWindowFrame(std::function<void()> then) = 0;
    virtual void installDiagnostics() = 0;
    virtual QCoro::Task<void> reportLaunch() = 0;
    virtual void startSettingsSync() = 0;
    virtual void refreshLearningSidebar() = 0;

    // The session store. followSessionStore() links what follows its account (the sign-in state
    // changes, the dictionary, the sign-in screen, the home page): the launch calls it first.
    virtual void followSessionStore() = 0;
    virtual bool isSignedIn() const = 0;
    virtual bool hasCachedToken() const = 0;
    virtual TokenLookup rememberStoredToken() = 0;
    virtual QCoro::Task<void> refreshSession() = 0;
    // Sends again a walkthrough completion the service never confirmed (see SessionStore).
    virtual QCoro::Task<void> resendOnboardingCompletion() = 0;

    // After launch.
    virtual QCoro::Task<void> pullSettings() = 0;
    virtual QCoro::Task<void> refreshTerms() = 0;
    virtual std::optional<Onboarding::RelaunchNote> takeRelaunchNote() = 0;
    virtual void resumeOnboarding(const Onboarding::RelaunchNote& note) = 0;
    virtual std::optional<OnboardingRun> automaticOnboardingRun() = 0;
    virtual void beginOnboarding(OnboardingRun run) = 0;
    virtual bool onboardingIsActive() const = 0;
    virtual void beginSignInGate() = 0;
    virtual bool signInGateIsActive() const = 0;
    virtual bool accessibilityIsGranted() const = 0;
    virtual void promptForAccessibility() = 0;
    virtual void offerLaunchAtLogin() = 0;

    // The status menu's facts and commands.
    virtual StatusMenu::Links statusMenuLinks() = 0;

    // The main window.
    virtual void showMainWindow() = 0;
    // Makes the window and puts it behind the other windows, without activating the application.
    virtual void restoreMainWindowBehind() = 0;
    virtual bool mainWindowIsKey() const = 0;

    // URLs.
    virtual QString callbackScheme() const = 0;
    virtual bool handleSignInCallback(const SchemeUrl& url) = 0;

    // Quiet time and quitting.
    virtual double secondsSinceLastInput() const = 0;
    virtual void restoreDuckedVolume(double timeoutSeconds) = 0;
    virtual bool settingsPushPending() const = 0;
    virtual QCoro::Task<void> flushSettings() = 0;

Q_SIGNALS:
    // The sign-in state changed (the current state is read with isSignedIn()).
    void sessionStateChanged();
};

} // namespace vq
