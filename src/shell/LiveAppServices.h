#pragma once

#include "account/SessionStore.h"
#include "app/AppServices.h"
#include "platform/AccessibilityTrust.h"

#include <QPointer>

#include <memory>

namespace vq {

class Diagnostics;
class EventSource;
class AudioRecorder;
class DockPresence;
class HistoryStore;
class LiveBarSheets;
class LiveComposition;
class MainWindowController;
class MicrophoneSelection;
class BarResidency;
class DetailActions;
class MicDrawerModel;
class PillPanel;
class PillWindow;
class PointerMic;
class ProTipSession;
class ProofreadService;
class TranslateMode;
class Settings;

// The application delegate's neighbours as they are in this build. Made after the shared
// instances are installed (LiveInstances); the start-up then has it install the watchdog and the
// feedback model, which follow the session it makes, and connect the neighbours.
class LiveAppServices final : public AppServices {
    Q_OBJECT
public:
    // `composition` must outlive the services.
    explicit LiveAppServices(LiveComposition& composition);
    ~LiveAppServices() override;

    // Neighbours that follow a store's or a window's changes: the history drops its recordings
    // when the person turns keeping audio off (not when the account's stored value turns it off:
    // `fromAccount` is true while the sync applies the account's values, and a deletion from
    // afar could not be undone); the taskbar presence follows the icon setting and the main
    // window. Takes the setting's present value without applying it (main applies once).
    static void connectNeighbours(Settings& settings, HistoryStore& history, DockPresence& dock,
                                  MainWindowController& window, std::function<bool()> fromAccount = {});
    // The same over the installed instances, the settings sync telling the account's values.
    static void connectLiveNeighbours();
    // The watchdog, armed later by startWatchdog(), wired to let go of the tap's grabs and to put
    // the volume back during a hang.
    void installWatchdog();
    // The feedback sheet's model, reading this application's models when a report is sent.
    void installFeedbackModel();
    // A recorder over this desktop's capture, reporting to the diagnostics (by default the
    // application's) and following the account's advanced-diagnostics flag.
    static std::unique_ptr<AudioRecorder> makeAudioRecorder();
    static std::unique_ptr<AudioRecorder> makeAudioRecorder(Diagnostics& diagnostics);

    std::unique_ptr<DictationSession> makeSession() override;
    void startWatchdog() override;
    void recoverStrandedDucking() override;
    void registerServicesProvider(DictationSession& session) override;
    void startBarResidency() override;
    void afterWindowFrame(std::function<void()> then) override;
    // The session's pro tips once registerServicesProvider() made them (none before): the
    // presentation of finished takes asks them through their ProTipPort.
    ProTipSession* proTips() const;
    void installDiagnostics() override;
    QCoro::Task<void> reportLaunch() override;
    void startSettingsSync() override;
    void refreshLearningSidebar() override;

    void followSessionStore() override;
    bool isSignedIn() const override;
    bool hasCachedToken() const override;
    TokenLookup rememberStoredToken() override;
    QCoro::Task<void> refreshSession() override;
    QCoro::Task<void> resendOnboardingCompletion() override;

    QCoro::Task<void> pullSettings() override;
    QCoro::Task<void> refreshTerms() override;
    std::optional<Onboarding::RelaunchNote> takeRelaunchNote() override;
    void resumeOnboarding(const Onboarding::RelaunchNote& note) override;
    std::optional<OnboardingRun> automaticOnboardingRun() override;
    void beginOnboarding(OnboardingRun run) override;
    bool onboardingIsActive() const override;
    void beginSignInGate() override;
    bool signInGateIsActive() const override;
    bool accessibilityIsGranted() const override;
    void promptForAccessibility() override;
    void offerLaunchAtLogin() override;
    StatusMenu::Links statusMenuLinks() override;

    void showMainWindow() override;
    void restoreMainWindowBehind() override;
    bool mainWindowIsKey() const override;

    QString callbackScheme() const override;
    bool handleSignInCallback(const SchemeUrl& url) override;

    double secondsSinceLastInput() const override;
    void restoreDuckedVolume(double timeoutSeconds) override;
    bool settingsPushPending() const override;
    QCoro::Task<void> flushSettings() override;

private:
    SessionStore& sessionStore() const;

    LiveComposition& m_composition;
    std::unique_ptr<ProofreadService> m_proofread;
    std::unique_ptr<TranslateMode> m_translateMode;
    std::unique_ptr<LiveBarSheets> m_barSheets;
    // What the pill's detail cards' buttons do, and the pill's inline microphone picker.
    std::unique_ptr<DetailActions> m_detailActions;
    std::unique_ptr<MicDrawerModel> m_micPicker;
    std::unique_ptr<PillPanel> m_pillPanel;
    std::unique_ptr<BarResidency> m_barResidency;
    std::unique_ptr<PillWindow> m_coachWindow;
    std::unique_ptr<PointerMic> m_pointerMic;
    // The session's pro tips (a child of the session), once it runs.
    QPointer<ProTipSession> m_proTips;
    // The tap's source once made, shared with the watchdog's thread.
    std::shared_ptr<std::weak_ptr<EventSource>> m_eventSource = std::make_shared<std::weak_ptr<EventSource>>();
    // The session's microphones once it runs, for the feedback report.
    std::shared_ptr<std::weak_ptr<MicrophoneSelection>> m_microphones =
        std::make_shared<std::weak_ptr<MicrophoneSelection>>();
    mutable bool m_followingSession = false;
    std::optional<QCoro::Task<Result<void, AccessibilityTrust::Error>>> m_prompt;
    CancelToken m_life; // cancelled as the services go: a wait under way ends with them
};

} // namespace vq
