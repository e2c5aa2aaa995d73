/*
 * Drives the walkthrough as a state machine whose steps are not stored but worked out again from
 * world() whenever path() is asked for. begin() resets the last run's state and picks the first
 * step, advance() and goBack() move along the path through go(), and finish() ends the run, a full
 * one after a short wait in handBack(). The practice hooks feed takes and coach readings into
 * m_practice, and act only for the step on screen. What it knows of the account and the desktop
 * comes through m_links, where an unset link has a quiet fallback.
 */
#include "onboarding/Onboarding.h"

#include "core/DefaultsRow.h"
#include "core/Localized.h"
#include "core/Shared.h"
#include "onboarding/OnboardingLanguages.h"
#include "onboarding/PracticeNotes.h"
#include "service/SessionUser.h"
#include "style/DictationLanguage.h"

#include <QJsonObject>

namespace vq {

namespace {

// The device setup step was shown once on this device.
const FlagRow deviceSetupShown{QStringLiteral("onboarding.deviceSetupShown")};

// An unset link reads as false, so a question such as "signed in" is answered no when nobody
// supplies it.
bool call(const std::function<bool()>& link) { return link && link(); }

// An agreement without anyone to send it to.
QCoro::Task<bool> refused() { co_return false; }

// Sets a field and announces it, when it changes.
template <class T>
void assign(Onboarding* self, T& field, T value, void (Onboarding::*changed)())
{
    if (field == value)
        return;
    // Written before the signal, so a slot that reads the field back sees the new value.
    field = value;
    Q_EMIT(self->*changed)();
}

} // namespace

Onboarding& Onboarding::shared() { return Shared<Onboarding>::get(); }

Onboarding::Onboarding(Links links, Defaults& defaults, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_links(std::move(links))
    , m_defaults(defaults)
    , m_clock(clock)
    , m_settingUp({[this] { return m_active && m_step == OnboardingStep::setting; }, [this] { advance(); }}, clock)
{
    // The take passed in is not used: lines() looks the step's take up in m_practice by itself.
    m_practice.setNotes([this](OnboardingStep step, const PracticeTake&) {
        QStringList texts;
        for (const TakeLine& line : lines(step))
            texts << line.text();
        return texts;
    });
}

Onboarding::~Onboarding()
{
    // The hand-back's wait ends here, with no effect.
    m_life.cancel();
}

std::optional<QString> Onboarding::translateLanguage() const
{
    const auto profile = m_links.languages ? m_links.languages() : std::nullopt;
    const QStringList system = m_links.systemLanguages ? m_links.systemLanguages() : QStringList();
    return OnboardingLanguages::translateLanguage(profile, system);
}

QString Onboarding::languageName(const std::optional<QString>& code)
{
    if (!code)
        return localized("onboarding.languages.yours");
    // Only the part before the first hyphen is looked up, so regional variants share one name.
    return SpokenLanguages::item(code->section(QLatin1Char('-'), 0, 0)).name;
}

QList<TakeLine> Onboarding::lines(OnboardingStep step) const
{
    const auto take = m_practice.take(step);
    if (!take)
        return {};
    const auto code = translateLanguage();
    const PracticeNotes::OtherLanguage other{TranslateSample::sample(code), languageName(code)};
    const auto read = m_practice.translateRead(step);
    // Until a translated take has been read there are no gaps, and the notes are built from the
    // take and the language alone.
    const QList<GapWord> gaps = read ? read->splittingGaps().gaps : QList<GapWord>();
    return PracticeNotes::lines(step, *take, gaps, other);
}

QString Onboarding::stageName() const
{
    const auto stage = OnboardingPath::stageOf(m_step);
    return stage ? toWire(*stage) : QString();
}

void Onboarding::setWantsDictation(bool value) { assign(this, m_wantsDictation, value, &Onboarding::answersChanged); }

void Onboarding::setWantsTranslation(bool value)
{
    // Not done through assign(), because the path depends on this answer too and a change has to
    // announce both.
    if (m_wantsTranslation == value)
        return;
    m_wantsTranslation = value;
    Q_EMIT answersChanged();
    Q_EMIT pathChanged();
}

OnboardingWorld Onboarding::world() const
{
    OnboardingWorld world;
    world.run = m_run;
    world.coaching = call(m_links.coaching);
    world.wantsTranslation = m_wantsTranslation;
    if (m_links.languages) {
        world.languages = m_links.languages();
        // An empty list of answered languages counts as no answer, so the path rules see one form
        // of "not answered".
        if (world.languages && world.languages->isEmpty())
            world.languages.reset();
    }
    world.speaksOtherLanguage = call(m_links.speaksOtherLanguage);
    world.aiConsented = call(m_links.aiConsented);
    // Stays true once the consent step has been shown in this run, even after consent is given.
    // Otherwise the path could lose the step being left, and advance() finishes the run when it
    // cannot find the current step.
    world.asksConsent = !world.aiConsented || m_consentAsked;
    world.microphoneBlocked = call(m_links.microphoneBlocked);
    return world;
}

void Onboarding::worldChanged()
{
    // Only an active run waiting at the sign-in step moves; in other cases the change is merely
    // announced so that the path is read again.
    if (m_active && m_step == OnboardingStep::signIn && call(m_links.signedIn))
        go(OnboardingStep::setting);
    Q_EMIT pathChanged();
}

bool Onboarding::canGoBack() const
{
    if (m_step == OnboardingStep::signIn || m_step == OnboardingStep::setting || m_step == OnboardingStep::help)
        return false;
    // False for the first step (index 0) and for a step no longer on the path (index -1).
    return path().indexOf(m_step) > 0;
}

void Onboarding::begin(OnboardingRun run, bool userRequested)
{
    if (m_active)
        return;
    m_log.info("Starting the walkthrough (run: ", priv(toWire(run)),
               ", userRequested: ", userRequested ? "true" : "false", ")");
    // Outdates a hand-back still waiting from an earlier run: one started with generation 1 finds
    // 2 here and stops.
    ++m_generation;
    // Must come before the step is chosen, since it clears the consent flag that may be set again
    // below.
    resetRun();
    setRun(run);
    if (run == OnboardingRun::deviceSetup) {
        // A device setup run counts as asked for by the person, whatever the caller passed.
        setUserRequested(true);
        setStep(call(m_links.aiConsented) ? OnboardingStep::permissions : OnboardingStep::consent);
    } else {
        setUserRequested(userRequested);
        setStep(call(m_links.signedIn) ? OnboardingStep::setting : OnboardingStep::signIn);
    }
    // The first step is set without go(), which would otherwise have recorded this.
    if (m_step == OnboardingStep::consent)
        m_consentAsked = true;
    // Written for a full run as well, so automaticRun() does not offer the device setup later to
    // someone who has just been through the walkthrough.
    deviceSetupShown.write(m_defaults, true);
    // Comes after run and step are set, so whoever reacts to the activation reads the new run's
    // state.
    setActive(true);
    seedLanguages();
    Q_EMIT pathChanged();
    if (m_links.bringForward)
        m_links.bringForward();
}

void Onboarding::seedLanguages()
{
    // Remembered before any seeding, so languagesBeforeRun() can tell the person's own list from
    // the seeded one.
    if (m_links.preferredLanguages)
        m_languagesBeforeRun = m_links.preferredLanguages();
    // Seeding needs a list that is known and empty, and a link to write it; an existing choice is
    // never overwritten.
    if (!m_languagesBeforeRun || !m_links.setPreferredLanguages || !m_languagesBeforeRun->isEmpty())
        return;
    const QStringList system = m_links.systemLanguages ? m_links.systemLanguages() : QStringList();
    if (const auto seed = OnboardingLanguages::seed(system, DictationLanguage::catalogue()))
        m_links.setPreferredLanguages(*seed);
}

void Onboarding::resetRun()
{
    setFinishing(false);
    m_consentAsked = false;
    setConsentBusy(false);
    setConsentError({});
    setKeyHeld(false);
    m_practice.clear();
    // Checked before the two fields are put back to their defaults, so that one signal covers both
    // and none is sent when neither changes.
    const bool answers = !m_wantsDictation || m_wantsTranslation;
    m_wantsDictation = true;
    m_wantsTranslation = false;
    if (answers)
        Q_EMIT answersChanged();
}

// The step and the generation stay as they are. A hand-back already waiting therefore still
// completes, unless a new run begins first.
void Onboarding::dismissForNow()
{
    if (!m_active)
        return;
    m_log.info("Dismissed the walkthrough without finishing");
    setActive(false);
    setFinishing(false);
    setRun(OnboardingRun::full);
}

void Onboarding::advance()
{
    // Continuing while signed out puts the run away before the gate opens, so the two are not up
    // together.
    if (m_step == OnboardingStep::signIn && !call(m_links.signedIn)) {
        dismissForNow();
        if (m_links.openSignInGate)
            m_links.openSignInGate();
        return;
    }
    const QList<OnboardingStep> steps = path();
    // The path may have changed since the step was entered. With five steps, index 3 goes on to
    // index 4, while index 4, or -1 for a step that dropped out, finishes the run.
    const qsizetype at = steps.indexOf(m_step);
    if (at >= 0 && at + 1 < steps.size())
        go(steps[at + 1]);
    else
        finish();
}

void Onboarding::go(OnboardingStep step)
{
    // Set before the step changes, so a slot on stepChanged that asks for the path already finds
    // the consent step counted.
    if (step == OnboardingStep::consent)
        m_consentAsked = true;
    setStep(step);
    // A step that kept its take shows it again on return instead of waiting for a new one.
    m_practice.setState(m_practice.take(step) ? OnboardingPractice::State::heard : OnboardingPractice::State::waiting);
    setKeyHeld(false);
    Q_EMIT pathChanged();
}

void Onboarding::goBack()
{
    const QList<OnboardingStep> steps = path();
    const qsizetype at = steps.indexOf(m_step);
    if (at <= 0)
        return;
    const OnboardingStep previous = steps[at - 1];
    if (previous == OnboardingStep::signIn) {
        // A signed-in person has nothing to do at the sign-in step, so going back stops here for
        // them.
        if (!call(m_links.signedIn))
            go(OnboardingStep::signIn);
        return;
    }
    // The setting-up pause is never returned to.
    go(previous == OnboardingStep::setting ? OnboardingStep::help : previous);
}

void Onboarding::agreeToConsent()
{
    // The busy flag lets one agreement through at a time; a second press during the wait does
    // nothing.
    if (m_consentBusy)
        return;
    if (call(m_links.aiConsented)) {
        advance();
        return;
    }
    setConsentBusy(true);
    setConsentError({});
    // Without a link the refusing task takes the same route, so the person sees the failure line
    // rather than a step that never answers.
    m_tasks.add(sendConsent(this, m_links.agreeConsent ? m_links.agreeConsent() : refused()));
}

// Static, with a guarded pointer, because the model may be destroyed during the wait. No member
// may be touched after the co_await until the pointer has been checked.
QCoro::Task<void> Onboarding::sendConsent(QPointer<Onboarding> self, QCoro::Task<bool> agreement)
{
    const bool consented = co_await std::move(agreement);
    // The walkthrough went meanwhile: nothing is left to move on.
    if (!self)
        co_return;
    self->setConsentBusy(false);
    if (consented) {
        self->advance();
        co_return;
    }
    self->m_log.info("The consent step's agreement did not take");
    self->setConsentError(localized("privacy.consent.failed"));
}

void Onboarding::finish()
{
    // The run stays active while it is finishing, so the second flag is what keeps a repeated call
    // from marking completion twice.
    if (!m_active || m_finishing)
        return;
    // A device setup run ends at once: it neither marks the account complete nor waits to hand the
    // window back.
    if (m_run == OnboardingRun::deviceSetup) {
        m_log.info("Finished the ", priv(toWire(m_run)), " run");
        setActive(false);
        setRun(OnboardingRun::full);
        return;
    }
    m_log.info("Finished the walkthrough");
    setFinishing(true);
    if (m_links.markComplete)
        m_tasks.add(m_links.markComplete());
    // Carries the generation of the run that finished, which handBack() compares with the current
    // one after its wait.
    m_tasks.add(handBack(m_generation));
}

QCoro::Task<void> Onboarding::handBack(quint64 generation)
{
    // The celebration stays its time; a cut-short wait hands back all the same. A run put away
    // meanwhile (dismissed, or signed out) still ends in the home page with the first door.
    co_await continuousSleepUnlessCancelled(kHandBackMs, m_life, m_clock);
    if (m_life.isCancelled())
        co_return;
    // Another run begun meanwhile owns the window: ending it here would take away the run the
    // person just started.
    if (generation != m_generation)
        co_return;
    // Both flags are cleared before the link is called, so the receiver finds no run on screen.
    setActive(false);
    setFinishing(false);
    m_log.info("Handed the window back");
    if (m_links.handedBack)
        m_links.handedBack();
}

std::optional<OnboardingRun> Onboarding::automaticRun(const SessionUser& user) const
{
    // An account that has not completed the walkthrough gets the full run, whatever its
    // permissions. The shorter one is only for missing permissions on a device where no run has
    // begun yet.
    if (!user.onboardingCompleted)
        return OnboardingRun::full;
    if (call(m_links.permissionsMissing) && !deviceSetupShown.read(m_defaults))
        return OnboardingRun::deviceSetup;
    return std::nullopt;
}

void Onboarding::noteRelaunch()
{
    // With no run under way an older note is removed, so the next launch does not resume a
    // walkthrough that has ended.
    if (!m_active) {
        m_defaults.remove(RelaunchNote::kKey);
        return;
    }
    m_defaults.set(RelaunchNote::kKey, RelaunchNote{m_run, m_step, m_userRequested, m_wantsTranslation}.toStored());
}

std::optional<Onboarding::RelaunchNote> Onboarding::takeRelaunchNote()
{
    const std::optional<QJsonObject> stored = m_defaults.dictionary(RelaunchNote::kKey);
    if (!stored)
        return std::nullopt;
    // A note of another shape is left as it is; one of this shape is taken, read or not.
    for (auto it = stored->begin(); it != stored->end(); ++it)
        if (!it.value().isString())
            return std::nullopt;
    // Removed before it is parsed, so a note that cannot be read is not tried again at each
    // launch. An empty object also gets this far, as it has no value that fails the check.
    m_defaults.remove(RelaunchNote::kKey);
    return RelaunchNote::fromStored(*stored);
}

void Onboarding::resume(const RelaunchNote& note)
{
    begin(note.run, note.userRequested);
    // For these two steps the choice begin() made from the present sign-in state stands.
    if (!m_active || note.step == OnboardingStep::signIn || note.step == OnboardingStep::setting)
        return;
    // Has to follow begin(), which resets the answers, and precede go(), so that the path
    // announced there already includes the translation answer.
    setWantsTranslation(note.translation);
    go(note.step);
}

void Onboarding::setActive(bool value) { assign(this, m_active, value, &Onboarding::isActiveChanged); }

void Onboarding::setFinishing(bool value) { assign(this, m_finishing, value, &Onboarding::isFinishingChanged); }

void Onboarding::setRun(OnboardingRun value) { assign(this, m_run, value, &Onboarding::runChanged); }

void Onboarding::setUserRequested(bool value)
{
    assign(this, m_userRequested, value, &Onboarding::isUserRequestedChanged);
}

void Onboarding::setKeyHeld(bool value) { assign(this, m_keyHeld, value, &Onboarding::keyHeldChanged); }

// Shares its signal with the error line, so one handler covers both parts of the consent step's
// state.
void Onboarding::setConsentBusy(bool value) { assign(this, m_consentBusy, value, &Onboarding::consentChanged); }

void Onboarding::setConsentError(const QString& value)
{
    assign(this, m_consentError, value, &Onboarding::consentChanged);
}

// Announces the step alone. Progress and canGoBack notify through pathChanged, which callers have
// to emit themselves once the rest of their state is set.
void Onboarding::setStep(OnboardingStep value) { assign(this, m_step, value, &Onboarding::stepChanged); }

// MARK: practice

bool Onboarding::translatesTake(std::optional<OnboardingStep> step) const
{
    // The setting decides for a take on no step and for steps not named below. The mail step
    // always translates and the mixed chat never does. The whole-sentence step is left
    // untranslated only when the setting is off and another language is preferred.
    const bool translate = call(m_links.translateEnabled);
    if (step == OnboardingStep::tryWithHelp)
        return true;
    if (step == OnboardingStep::tryMixed)
        return false;
    if (step == OnboardingStep::tryWhole)
        return translate || !call(m_links.otherPreferredLanguage);
    return translate;
}

void Onboarding::practiceDidStart(std::optional<OnboardingStep> step, bool handsFree)
{
    (void)handsFree;
    if (isCurrent(step))
        m_practice.setState(OnboardingPractice::State::recording);
}

void Onboarding::practiceDidStartTranscribing(std::optional<OnboardingStep> step)
{
    if (isCurrent(step))
        m_practice.setState(OnboardingPractice::State::transcribing);
}

void Onboarding::practiceDidFail(std::optional<OnboardingStep> step, const QString& message)
{
    if (isCurrent(step))
        m_practice.setState(OnboardingPractice::State::failed, message);
}

bool Onboarding::practiceDidHear(std::optional<OnboardingStep> step, const PracticeTake& take)
{
    if (!isCurrent(step))
        return false;
    // Tested before the stored take is dropped, so a silent try leaves an earlier take of the step
    // in place.
    if (take.text.isEmpty()) {
        m_practice.setState(OnboardingPractice::State::failed, localized("onboarding.practice.silence"));
        return false;
    }
    m_practice.drop(*step);
    m_practice.store(*step, take);
    m_practice.setState(OnboardingPractice::State::heard);
    if (m_links.markGetStarted) {
        m_links.markGetStarted(QStringLiteral("dictate"));
        if (take.handsFree)
            m_links.markGetStarted(QStringLiteral("handsFree"));
    }
    // Shows the coach as reading until coachDidRead() replaces this with a tip or with "clean".
    if (*step == OnboardingStep::meetCoach)
        m_practice.setCoachRead(OnboardingPractice::CoachRead::reading);
    return true;
}

void Onboarding::coachDidRead(std::optional<OnboardingStep> step, const std::optional<CoachTip>& tip)
{
    if (!isCurrent(step) || *step != OnboardingStep::meetCoach)
        return;
    // No finding is a result of its own: it ends the reading state without marking the get-started
    // item.
    if (!tip) {
        m_practice.setCoachRead(OnboardingPractice::CoachRead::clean);
        return;
    }
    m_practice.setCoachRead(OnboardingPractice::CoachRead::tip, OnboardingTip::from(*tip));
    if (m_links.markGetStarted)
        m_links.markGetStarted(QStringLiteral("openTip"));
}

void Onboarding::translateDidRead(std::optional<OnboardingStep> step, const std::optional<CoachResult>& read)
{
    // A missing reading is ignored, so it does not replace one already stored for the step.
    if (isCurrent(step) && read)
        m_practice.storeTranslateRead(*step, *read);
}

void Onboarding::resetPractice()
{
    m_practice.setState(OnboardingPractice::State::waiting);
    // Only the meet-the-coach step has a coach reading to clear; the take is dropped for whichever
    // step is on screen.
    if (m_step == OnboardingStep::meetCoach)
        m_practice.setCoachRead(OnboardingPractice::CoachRead::none);
    m_practice.drop(m_step);
}

} // namespace vq
