/*
 * Carries tip events from the pill and the session to TipCoordinator and shows what it chooses. An
 * event enters through emitTip, which first retires tips in the ledger, then decides against
 * tipContext and places the result. A finished take goes another way: decideAfterTake only returns
 * the choice, and the caller then shows it with showBarTip or showProTip. Showing, acting and
 * dismissing all go back into the ledger through recordTip, so later decisions see them.
 * m_visibleProTip holds the card still awaiting an answer, and three clock timers cover the hold
 * tip, the bar tip and the card's leaving.
 */
#include "coach/ProTipSession.h"

#include "coach/CoachSettings.h"
#include "hotkeys/Shortcut.h"
#include "hotkeys/ShortcutSettings.h"
#include "pill/PillState.h"
#include "pill/bar/BarState.h"
#include "pill/surface/CardState.h"
#include "style/DictationLanguage.h"
#include "style/StyleSettings.h"

#include <QTimeZone>

namespace vq {

// m_clock is taken from m_links after `links` has been moved from, so m_links must stay declared
// before m_clock in the class.
ProTipSession::ProTipSession(Links links, QObject* parent)
    : QObject(parent), m_links(std::move(links)), m_clock(m_links.clock ? *m_links.clock : Clock::shared())
{
    // These four are used without a test from here on. The other links may be unset and are tested
    // where they are used.
    Q_ASSERT(m_links.coach && m_links.style && m_links.shortcuts && m_links.pill);
    PillState* pill = m_links.pill;
    connect(&pill->bar(), &BarState::barOpened, this, [this] { emitTip(TipEvent::barOpened()); });
    connect(&pill->card(), &CardState::proTipActRequested, this, &ProTipSession::actOnProTip);
    connect(&pill->card(), &CardState::proTipNotNowRequested, this, &ProTipSession::notNow);
    // The short pause after acting on a card ends with that card: once it is down, the pause
    // must not take down what shows next.
    connect(pill, &PillState::phaseChanged, this, [this] {
        if (m_leaveTimer && !m_links.pill->phase().is(PillPhase::Kind::proTip))
            stopTimer(m_leaveTimer);
    });
}

// The timer callbacks capture this object, so none may stay pending on the clock after it is gone.
ProTipSession::~ProTipSession()
{
    stopTimer(m_holdTipTimer);
    stopTimer(m_barTipTimer);
    stopTimer(m_leaveTimer);
}

TipNow ProTipSession::now() const
{
    return TipNow::at(QDateTime::fromMSecsSinceEpoch(m_clock.wallMs(), QTimeZone::utc()), QTimeZone::systemTimeZone());
}

// Retirements and recorded outcomes both reach the settings through here. An event that changes
// nothing, as many do not, causes no write.
void ProTipSession::store(const TipLedger& ledger)
{
    if (ledger != m_links.coach->tipLedger())
        m_links.coach->setTipLedger(ledger);
}

void ProTipSession::emitTip(const TipEvent& event)
{
    // One reading serves both steps below, so retiring and deciding can't fall on different sides
    // of midnight.
    const TipNow moment = now();
    store(TipCoordinator::retiring(event, m_links.coach->tipLedger(), moment));
    PillState& pill = *m_links.pill;
    // The event may just have retired the tip the bar is showing; it then leaves now instead of
    // waiting out its 9 s. The ledger lists retired tips by their wire names, hence toWire.
    if (pill.bar().barTip() && m_links.coach->tipLedger().retired.contains(toWire(pill.bar().barTip()->id())))
        endBarTip();
    if (event.kind() == TipEvent::Kind::takeFinished)
        return;
    // The ledger is read again here, after the store above, so the decision already knows what
    // this event retired.
    if (const auto tip = TipCoordinator::decide(event, tipContext(), m_links.coach->tipLedger(), moment))
        place(event, *tip);
}

// The event, not the tip, picks the place: above the pill during a take, on the card's line under
// a resting pointer, in the bar for its opening or for idle. For other events a decided tip is
// dropped and not recorded as shown.
void ProTipSession::place(const TipEvent& event, const ProTip& tip)
{
    switch (event.kind()) {
    case TipEvent::Kind::takeStarted:
    case TipEvent::Kind::keyHeld:
        // Noted on the take, this comes back through currentTake as holdTipShown, which tipContext
        // gives the policy as shownThisTake.
        if (m_links.markHoldTipShown)
            m_links.markHoldTipShown();
        m_links.pill->card().setHoldTip(tip);
        recordTip(TipLedger::Outcome::shown, tip.id());
        return;
    case TipEvent::Kind::pointerRested:
        m_links.pill->card().setLineTip(tip);
        recordTip(TipLedger::Outcome::shown, tip.id());
        return;
    case TipEvent::Kind::barOpened:
    // showBarTip records the tip itself, and only if it really shows it, so nothing is recorded
    // here.
    case TipEvent::Kind::idle: showBarTip(tip); return;
    default: return;
    }
}

void ProTipSession::recordTip(TipLedger::Outcome outcome, ProTipID id)
{
    store(m_links.coach->tipLedger().applying(outcome, id, now()));
}

std::optional<ProTipSession::CurrentTake> ProTipSession::currentTake() const
{
    return m_links.currentTake ? m_links.currentTake() : std::nullopt;
}

// Built afresh from the settings, the pill and the links for each decision, so nothing in it can
// go stale. Without a phase link the session counts as idle, and without a take the cursor counts
// as the target.
TipContext ProTipSession::tipContext() const
{
    const SessionPhase phase = m_links.phase ? m_links.phase() : SessionPhase::idle;
    const std::optional<CurrentTake> take = currentTake();
    TipContext c;
    c.tipsEnabled = m_links.coach->showTips();
    c.recording = isRecording(phase);
    // The take's flag counts only while recording; a take still reported after that does not set
    // it.
    c.shownThisTake = c.recording && take && take->holdTipShown;
    c.atCursor = !take || take->atCursor;
    c.translateAvailable = SpokenLanguages::other(m_links.style->preferredLanguages()).has_value();
    c.translateOn = m_links.style->translateEnabled();
    c.heldKey = heldKey(take);
    c.handsFreePress = handsFreePress(take);
    // This is the shortcut's full name; handsFreePress may give a shorter one for the same
    // shortcut.
    if (!m_links.shortcuts->handsFree().isEmpty() && m_links.layout)
        c.handsFreeBinding = m_links.shortcuts->handsFree().first().displayString(*m_links.layout);
    c.barResident = m_links.pill->bar().barResident();
    c.surfaceBusy = m_links.pill->isSessionShown();
    return c;
}

namespace {

// The dictate shortcut holding the take (by its grace key), else the first dictate shortcut.
std::optional<Shortcut> holdingShortcut(const ShortcutSettings& shortcuts,
                                        const std::optional<ProTipSession::CurrentTake>& take)
{
    const QList<Shortcut>& dictation = shortcuts.dictation();
    if (take && take->key)
        for (const Shortcut& shortcut : dictation)
            if (shortcut.graceKey() == *take->key)
                return shortcut;
    if (dictation.isEmpty())
        return std::nullopt;
    return dictation.first();
}

} // namespace

// None without a dictate shortcut or a key layout. With several dictate shortcuts and no match for
// the take's key, the first one is named.
std::optional<QString> ProTipSession::heldKey(const std::optional<CurrentTake>& take) const
{
    const auto shortcut = holdingShortcut(*m_links.shortcuts, take);
    if (!shortcut || !m_links.layout)
        return std::nullopt;
    return shortcut->displayString(*m_links.layout);
}

std::optional<QString> ProTipSession::handsFreePress(const std::optional<CurrentTake>& take) const
{
    const auto held = holdingShortcut(*m_links.shortcuts, take);
    const QList<Shortcut>& handsFree = m_links.shortcuts->handsFree();
    if (!held || handsFree.isEmpty() || !m_links.layout)
        return std::nullopt;
    // Holding a mouse button, the key pressed with that same button is all there is to press.
    const auto* button = held->as<Shortcut::MouseButton>();
    const auto* chord = handsFree.first().as<Shortcut::MouseChord>();
    // If mouse button 4 is held and hands-free is button 4 plus Space, only Space is named. With a
    // modifier in the chord, or another button in it, the whole chord is named by the line below.
    if (button && chord && chord->button == button->button && chord->code && chord->modifiers == 0)
        return KeyLabel::label(*chord->code, *m_links.layout);
    return handsFree.first().displayString(*m_links.layout);
}

// Changes nothing: the ledger is neither retired from nor marked shown here. A tip counts as shown
// once showBarTip or showProTip is called with it.
std::optional<ProTip> ProTipSession::decideAfterTake(const TakeEvidence& evidence)
{
    return TipCoordinator::decide(TipEvent::takeFinished(evidence), tipContext(), m_links.coach->tipLedger(), now());
}

bool ProTipSession::outranksCoach(const ProTip& tip) const { return TipRegistry::def(tip.id()).outranksCoach; }

void ProTipSession::showBarTip(const ProTip& tip)
{
    // With the bar's chrome hidden the tip would go unseen, so it is not entered in the ledger as
    // shown either.
    if (m_links.presence && !m_links.presence().showsChrome())
        return;
    m_links.pill->bar().setBarTip(tip);
    recordTip(TipLedger::Outcome::shown, tip.id());
    restartTimer(m_barTipTimer, kBarTipMs, [this, tip] {
        PillState& pill = *m_links.pill;
        // The bar may by now hold another tip or none; only the tip this timer was started for is
        // taken down.
        if (pill.bar().barTip() != tip)
            return;
        // A tip of the open bar stays while the bar is open; the pill removes it when it closes.
        if (pill.bar().snapshot().stage == BarStage::open && TipRegistry::def(tip.id()).surface == TipSurface::barOpen)
            return;
        pill.bar().setBarTip(std::nullopt);
    });
}

void ProTipSession::endBarTip()
{
    stopTimer(m_barTipTimer);
    m_links.pill->bar().setBarTip(std::nullopt);
}

void ProTipSession::showProTip(const ProTip& tip)
{
    const Cards& cards = m_links.cards;
    PillState& pill = *m_links.pill;
    // A card acted on less than 700 ms ago may still have its leave timer running. It tests only
    // that some pro-tip card is up, so it would dismiss this new one.
    stopTimer(m_leaveTimer);
    if (cards.prepare)
        cards.prepare();
    // Set before the phase changes, so that code reacting to the change already finds the tip in
    // visibleProTip. What the card held before is cleared first for the same reason.
    m_visibleProTip = tip;
    pill.card().setCorrection(std::nullopt);
    pill.card().setCorrectionNotice(std::nullopt);
    pill.card().setExpanded(false);
    pill.card().endChat();
    pill.setPhase(PillPhase::proTip(tip));
    if (m_links.showPill)
        m_links.showPill();
    recordTip(TipLedger::Outcome::shown, tip.id());
    if (cards.startDwell)
        cards.startDwell();
}

// Counts once: m_visibleProTip is emptied below, so a second press during the card's last 700 ms
// does nothing, and neither does a late not-now.
void ProTipSession::actOnProTip()
{
    if (!m_visibleProTip)
        return;
    const ProTip tip = *m_visibleProTip;
    // Acting on the translate button's tip does what it advises. The switch is then announced as
    // an event, so that tips it makes pointless can retire before the outcome is recorded.
    if (TipRegistry::def(tip.id()).anchor == ProTipAnchor::pillTranslateButton && !m_links.style->translateEnabled()) {
        m_links.style->setTranslateEnabled(true);
        emitTip(TipEvent::translateSwitched(true, false));
    }
    recordTip(TipLedger::Outcome::acted, tip.id());
    m_visibleProTip.reset();
    if (m_links.cards.stopDwell)
        m_links.cards.stopDwell();
    // The countdown is stopped above, so this timer is what takes the card down. Dismissing comes
    // before presentNext, which shows something only when the pill is free.
    restartTimer(m_leaveTimer, kActedLeaveMs, [this] {
        if (!m_links.pill->phase().is(PillPhase::Kind::proTip))
            return;
        if (m_links.cards.dismiss)
            m_links.cards.dismiss();
        if (m_links.cards.presentNext)
            m_links.cards.presentNext();
    });
}

// Unlike acting, this takes the card down at once. The id is copied first because the tip is
// emptied before the card is dismissed.
void ProTipSession::notNow()
{
    if (!m_visibleProTip)
        return;
    const ProTipID id = m_visibleProTip->id();
    recordTip(TipLedger::Outcome::dismissed, id);
    m_visibleProTip.reset();
    if (m_links.cards.dismiss)
        m_links.cards.dismiss();
    if (m_links.cards.presentNext)
        m_links.cards.presentNext();
}

void ProTipSession::scheduleHoldTip()
{
    // Done before the test below, so a timer from an earlier take can't fire into one that isn't
    // at the cursor.
    stopTimer(m_holdTipTimer);
    const std::optional<CurrentTake> take = currentTake();
    if (!take || !take->atCursor)
        return;
    restartTimer(m_holdTipTimer, kHoldTipMs, [this] {
        // Checked when the 5 s are over: a take that has ended or left the held phase by then gets
        // no event, nor does a session without a phase link.
        if (m_links.phase && m_links.phase() == SessionPhase::recordingHold)
            emitTip(TipEvent::keyHeld());
    });
}

int ProTipSession::coachInFlight() const { return m_links.cards.coachInFlight ? m_links.cards.coachInFlight() : 0; }

void ProTipSession::presentTipsIfReady()
{
    if (m_links.cards.presentNext)
        m_links.cards.presentNext();
}

bool ProTipSession::showCoachingIndicator()
{
    return m_links.cards.showCoachingIndicator && m_links.cards.showCoachingIndicator();
}

// Stopping the timer too keeps a tip from appearing after the key went up, for instance when it
// was held for only 3 s.
void ProTipSession::endHoldTip()
{
    stopTimer(m_holdTipTimer);
    m_links.pill->card().setHoldTip(std::nullopt);
}

// `timer` is captured by reference, so it must be a member that lives as long as this object. It
// is emptied before `fire` runs, so `fire` may start the same timer again without its new id being
// wiped.
void ProTipSession::restartTimer(std::optional<Clock::TimerId>& timer, qint64 ms, std::function<void()> fire)
{
    stopTimer(timer);
    timer = m_clock.startTimer(ms, [&timer, fire = std::move(fire)] {
        timer.reset();
        fire();
    });
}

void ProTipSession::stopTimer(std::optional<Clock::TimerId>& timer)
{
    if (timer)
        m_clock.cancelTimer(*timer);
    timer.reset();
}

} // namespace vq
