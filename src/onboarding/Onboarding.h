#pragma once

#include "core/Clock.h"
#include "core/Defaults.h"
#include "core/KeptTasks.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "onboarding/OnboardingPath.h"
#include "onboarding/OnboardingPractice.h"
#include "onboarding/RelaunchNote.h"
#include "onboarding/SettingUpPause.h"
#include "onboarding/TakeLine.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vq {

struct SessionUser;

// The walkthrough's model: whether a run is on screen, its kind, the step shown and the answers
// that steer its path. Main thread only. The shell hands it what it reads of the account, the
// settings and the desktop.
class Onboarding : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell makes the walkthrough.")
    Q_PROPERTY(bool isActive READ isActive NOTIFY isActiveChanged)
    Q_PROPERTY(bool isFinishing READ isFinishing NOTIFY isFinishingChanged)
    Q_PROPERTY(bool isUserRequested READ isUserRequested NOTIFY isUserRequestedChanged)
    Q_PROPERTY(bool deviceSetup READ isDeviceSetup NOTIFY runChanged)
    // The step's case name ("help", "key"...).
    Q_PROPERTY(QString step READ stepName NOTIFY stepChanged)
    // The step's stage's case name, empty for the steps before the stages.
    Q_PROPERTY(QString stage READ stageName NOTIFY stepChanged)
    Q_PROPERTY(double progress READ currentProgress NOTIFY pathChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY pathChanged)
    Q_PROPERTY(bool skippable READ isSkippable NOTIFY stepChanged)
    // The setting-up step's pause, which moves the run on by itself.
    Q_PROPERTY(SettingUpPause* settingUpPause READ settingUpPause CONSTANT)
    Q_PROPERTY(bool wantsDictation READ wantsDictation WRITE setWantsDictation NOTIFY answersChanged)
    Q_PROPERTY(bool wantsTranslation READ wantsTranslation WRITE setWantsTranslation NOTIFY answersChanged)
    // The consent step's agreement is on its way; the failure line of the last one (empty: none).
    Q_PROPERTY(bool consentBusy READ consentBusy NOTIFY consentChanged)
    Q_PROPERTY(QString consentError READ consentError WRITE setConsentError NOTIFY consentChanged)
    // The dictate key is held while the key step tries it.
    Q_PROPERTY(bool keyHeld READ keyHeld WRITE setKeyHeld NOTIFY keyHeldChanged)
    // The practice steps' takes and the state of the one under way.
    Q_PROPERTY(OnboardingPractice* practice READ practice CONSTANT)
public:
    static constexpr qint64 kHandBackMs = 2000;

    // Where a walkthrough stood when the application relaunched.
    using RelaunchNote = vq::RelaunchNote;

    struct Links {
        std::function<bool()> signedIn;
        std::function<bool()> aiConsented;
        std::function<bool()> coaching;
        // The answered languages (the onboarding profile's), when any.
        std::function<std::optional<QStringList>()> languages;
        // A language other than English was named, or is among the system's.
        std::function<bool()> speaksOtherLanguage;
        std::function<bool()> microphoneBlocked;
        std::function<bool()> permissionsMissing;
        // Records the agreement to the AI providers; answers whether the account now consents.
        std::function<QCoro::Task<bool>()> agreeConsent;
        // Marks the account onboarded here and on the service.
        std::function<QCoro::Task<void>()> markComplete;
        // Brings the main window, with the walkthrough, to the front.
        std::function<void()> bringForward;
        // Opens the sign-in gate in place of the walkthrough.
        std::function<void()> openSignInGate;
        // The window was handed back after a finished full run.
        std::function<void()> handedBack;
        // Takes are translated into English (the translate setting).
        std::function<bool()> translateEnabled;
        // A language other than English is among the preferred languages.
        std::function<bool()> otherPreferredLanguage;
        // Marks a step of the home page's get-started list done ("dictate", "handsFree", "openTip").
        std::function<void(const QString& item)> markGetStarted;
        // The desktop's interface languages, most wanted first.
        std::function<QStringList()> systemLanguages;
        // The dictation languages the service is told about, and their change.
        std::function<QStringList()> preferredLanguages;
        std::function<void(const QStringList&)> setPreferredLanguages;
    };

    // Without links it reads as signed out, with nothing granted: the views' tests use it so.
    explicit Onboarding(Links links = {}, Defaults& defaults = Defaults::shared(), Clock& clock = Clock::shared(),
                        QObject* parent = nullptr);
    ~Onboarding() override;

    static Onboarding& shared();

    bool isActive() const { return m_active; }
    bool isFinishing() const { return m_finishing; }
    // The running walkthrough was asked for by the person (not started by itself).
    bool isUserRequested() const { return m_userRequested; }
    OnboardingRun run() const { return m_run; }
    bool isDeviceSetup() const { return m_run == OnboardingRun::deviceSetup; }
    OnboardingStep step() const { return m_step; }
    QString stepName() const { return toWire(m_step); }
    QString stageName() const;
    bool wantsDictation() const { return m_wantsDictation; }
    void setWantsDictation(bool value);
    bool wantsTranslation() const { return m_wantsTranslation; }
    void setWantsTranslation(bool value);
    bool consentAsked() const { return m_consentAsked; }
    bool consentBusy() const { return m_consentBusy; }
    QString consentError() const { return m_consentError; }
    void setConsentError(const QString& value);
    bool keyHeld() const { return m_keyHeld; }
    void setKeyHeld(bool value);
    // The dictation languages as they were when the run began, before it seeded any; none
    // before a run, or without the link to read them.
    const std::optional<QStringList>& languagesBeforeRun() const { return m_languagesBeforeRun; }
    // The key step or the dictating demonstration shows: the dictate key is only being tried, and
    // starts no take.
    bool isTestingKey() const
    {
        return m_active && !m_finishing && (m_step == OnboardingStep::key || m_step == OnboardingStep::whileDictating);
    }
    // A step owns the microphone: the permissions step's check once the microphone is granted, or
    // the floating bar's demonstration.
    bool isTestingMicrophone(bool microphoneGranted) const
    {
        return m_active && !m_finishing &&
            ((m_step == OnboardingStep::permissions && microphoneGranted) || m_step == OnboardingStep::floatingBar);
    }

    // A practice step is on screen: a take goes to it in place of the cursor.
    bool isPracticing() const { return m_active && !m_finishing && OnboardingPath::isPracticeStep(m_step); }
    // Whether a take on `step` (or on none) is translated into English.
    bool translatesTake(std::optional<OnboardingStep> step) const;
    // The language takes are translated from: the first non-English answered language, or before
    // any answer the first non-English desktop language; none when there is none.
    std::optional<QString> translateLanguage() const;
    // The name of a code's language in the interface language ("pt-BR" names Portuguese); the
    // code itself when it has no name, "your language" without a code.
    static QString languageName(const std::optional<QString>& code);
    // The notes under a step's take; none while it has no take.
    QList<TakeLine> lines(OnboardingStep step) const;

    // The practice hooks. Each acts only while a run is active and `step` is the step on screen,
    // so a late report of a take started on another step changes nothing.
    void practiceDidStart(std::optional<OnboardingStep> step, bool handsFree);
    void practiceDidStartTranscribing(std::optional<OnboardingStep> step);
    void practiceDidFail(std::optional<OnboardingStep> step, const QString& message);
    // A transcribed take: kept for the step, or, when it holds no words, a failure. Answers whether
    // the take was kept.
    bool practiceDidHear(std::optional<OnboardingStep> step, const PracticeTake& take);
    // What the coach read of the meet-the-coach take: its lead finding, or none.
    void coachDidRead(std::optional<OnboardingStep> step, const std::optional<CoachTip>& tip);
    void translateDidRead(std::optional<OnboardingStep> step, const std::optional<CoachResult>& read);
    // Try again: the step on screen waits for a new take.
    Q_INVOKABLE void resetPractice();
    OnboardingPractice* practice() { return &m_practice; }
    const OnboardingPractice& practice() const { return m_practice; }

    OnboardingWorld world() const;
    QList<OnboardingStep> path() const { return OnboardingPath::order(world()); }
    double progress(OnboardingStep step) const { return OnboardingPath::progress(world(), step); }
    double currentProgress() const { return progress(m_step); }
    bool canGoBack() const;
    bool isSkippable() const { return OnboardingPath::isSkippable(m_step); }
    SettingUpPause* settingUpPause() { return &m_settingUp; }

    // Starts a run unless one is active; a person without dictation languages gets the seed of
    // the desktop's language.
    Q_INVOKABLE void begin(OnboardingRun run, bool userRequested);
    // Ends an active run without finishing it.
    Q_INVOKABLE void dismissForNow();
    // The step's Continue: the next step of the path, or the end of the run.
    Q_INVOKABLE void advance();
    void go(OnboardingStep step);
    Q_INVOKABLE void goBack();
    // The consent step's agree: moves on at once for an account that consents, else sends the
    // agreement (one at a time) and moves on once it took, or shows the failure line.
    Q_INVOKABLE void agreeToConsent();
    void finish();

    // The run to begin by itself for `user`, or none.
    std::optional<OnboardingRun> automaticRun(const SessionUser& user) const;

    // Records the active run (or removes the record) before the application relaunches itself.
    void noteRelaunch();
    // Reads and removes the relaunch note; a malformed note is dropped.
    std::optional<RelaunchNote> takeRelaunchNote();
    void resume(const RelaunchNote& note);

    // The account, settings or microphone changed: the path may have. A sign-in completed on the
    // walkthrough's sign-in step moves on to the setting-up step.
    void worldChanged();

Q_SIGNALS:
    void isActiveChanged();
    void isFinishingChanged();
    void isUserRequestedChanged();
    void runChanged();
    void stepChanged();
    void pathChanged();
    void answersChanged();
    void consentChanged();
    void keyHeldChanged();

private:
    void resetRun();
    // With no dictation languages yet: English and the desktop's language (when the catalogue has it).
    void seedLanguages();
    void setActive(bool value);
    void setFinishing(bool value);
    void setRun(OnboardingRun value);
    void setUserRequested(bool value);
    void setStep(OnboardingStep value);
    QCoro::Task<void> handBack(quint64 generation);
    static QCoro::Task<void> sendConsent(QPointer<Onboarding> self, QCoro::Task<bool> agreement);
    void setConsentBusy(bool value);
    bool isCurrent(std::optional<OnboardingStep> step) const { return m_active && step && *step == m_step; }

    Links m_links;
    Defaults& m_defaults;
    Clock& m_clock;
    Logger m_log{QStringLiteral("Onboarding")};
    bool m_active = false;
    bool m_finishing = false;
    bool m_userRequested = false;
    OnboardingRun m_run = OnboardingRun::full;
    OnboardingStep m_step = OnboardingStep::help;
    bool m_wantsDictation = true;
    bool m_wantsTranslation = false;
    bool m_consentAsked = false;
    bool m_consentBusy = false;
    QString m_consentError;
    bool m_keyHeld = false;
    // Counts begun and dismissed runs, so a late hand-back acts only on the run that finished.
    quint64 m_generation = 0;
    std::optional<QStringList> m_languagesBeforeRun;
    CancelToken m_life;
    KeptTasks m_tasks;
    SettingUpPause m_settingUp;
    OnboardingPractice m_practice;
};

} // namespace vq
