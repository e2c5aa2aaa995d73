/*
 * Decides what the pill shows once a take is over, and keeps the rest waiting: coach cards,
 * translations, celebrations, pro tips and the coaching indicator. What waits gathers in the held
 * fields, and presentTipsIfReady picks from them in a fixed order. A coach card on show is
 * recorded in m_visibleBatch, with its countdown in m_dwell, until dismissTip takes it down; the
 * signals wired in connectPill engage, hold or close it. Streamed answers change the card in place
 * through streamProgress and finishStream. Nothing shows before attach has handed over the links.
 */
#include "coach/TipPresentation.h"

#include "coach/findings/TipRegistry.h"
#include "pill/bar/BarState.h"
#include "pill/surface/CardState.h"

#include "coach/LateCelebration.h"
#include "coach/ProTipPort.h"
#include "pill/PillState.h"

#include <algorithm>

namespace vq {

namespace {

using Kind = PillPhase::Kind;

// Turns the lead of a batch that lost the merge into an aside, so it can be ranked with the
// others.
CoachAside asideOf(const CoachTip& tip)
{
    CoachAside aside;
    aside.kind = tip.kind;
    aside.score = tip.score;
    aside.before = tip.before;
    aside.after = tip.after;
    aside.headline = tip.headline;
    aside.explanation = tip.explanation;
    aside.form = tip.form;
    aside.target = tip.target;
    return aside;
}

QList<CoachAside> firstShown(const QList<CoachAside>& asides) { return asides.mid(0, TipPresentation::kShownAsides); }

// A tip anchored on the bar leaves the card's place free, so presentTipsIfReady can show it and a
// card together.
bool onBar(ProTipAnchor anchor)
{
    return anchor == ProTipAnchor::barTranslate || anchor == ProTipAnchor::barTransforms ||
        anchor == ProTipAnchor::barPaste || anchor == ProTipAnchor::barResting;
}

} // namespace

// Folds the waiting batches into one lead and a ranked list of asides without repeats. The highest
// lead score wins, and the later batch on a tie: with leads scoring 7, 9 and 9, the third leads.
// The other leads join the asides. An empty list gives an empty result.
TipPresentation::Merged TipPresentation::merge(const QList<CoachBatchItem>& held)
{
    Merged merged;
    if (held.isEmpty())
        return merged;
    qsizetype leadBatch = 0;
    for (qsizetype i = 1; i < held.size(); ++i)
        if (held[i].tip.score >= held[leadBatch].tip.score)
            leadBatch = i;
    merged.lead = held[leadBatch].tip;
    merged.utterance = held[leadBatch].utterance;
    merged.entryId = held[leadBatch].entryId;

    struct Candidate {
        CoachAside aside;
        qsizetype batch;
    };
    QList<Candidate> candidates;
    for (qsizetype i = 0; i < held.size(); ++i) {
        if (i != leadBatch)
            candidates.append({asideOf(held[i].tip), i});
        for (const CoachAside& aside : held[i].also)
            candidates.append({aside, i});
    }
    // Stable, so equal scores within one batch keep the order the batch gave them; between batches
    // the later one goes first.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.aside.score != b.aside.score)
            return a.aside.score > b.aside.score;
        return a.batch > b.batch;
    });
    // Starts with the lead's id, so the lead is not repeated among its asides. Of other repeats
    // the first after sorting stays, which is the one with the highest score.
    QSet<QString> seen{merged.lead.id()};
    for (const Candidate& c : candidates) {
        const QString id = c.aside.id();
        if (seen.contains(id))
            continue;
        seen.insert(id);
        merged.asides.append(c.aside);
    }
    return merged;
}

// The shared clock serves when none is given. The dwell publishes its face to the card; the
// celebration has no face to publish and only reports its end.
TipPresentation::TipPresentation(Clock* clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock ? clock : &Clock::shared())
    , m_dwell({m_clock,
               [this](const std::optional<TipClock>& face) {
                   if (m_pill)
                       m_pill->card().setTipClock(face);
               },
               [this] { dwellExpired(); }})
    , m_celebration({m_clock, nullptr, [this] { endCelebration(false); }})
{ }

TipPresentation::~TipPresentation()
{
    // A recheck still waiting ends on the cancelled token, and the indicator timer must go because
    // its callback captures this.
    m_life.cancel();
    stopIndicatorTimer();
}

// Detaches first, so attaching again does not connect the signals twice. Links without a pill
// leave the object unattached. The chat has to exist before connectPill, which wires card signals
// to it.
void TipPresentation::attach(Links links)
{
    detach();
    m = std::move(links);
    m_pill = m.pill;
    if (!m_pill)
        return;
    FollowUpChat::Links chat;
    chat.pill = m_pill;
    chat.beginTyping = [this] { m.window->beginTyping(); };
    chat.endTyping = [this] { m.window->endTyping(); };
    chat.acceptingKeys = [this] { return m.window->isAcceptingKeys(); };
    chat.engage = [this] { engageTip(); };
    chat.ask = m.ask;
    m_chat = std::make_unique<FollowUpChat>(std::move(chat));
    connectPill();
}

void TipPresentation::detach()
{
    if (m_pill)
        m_pill->disconnect(this);
    // The countdowns are cleared while m_pill is still set, because the dwell's face callback
    // writes to the card through it.
    m_dwell.set(std::nullopt);
    m_celebration.set(std::nullopt);
    stopIndicatorTimer();
    // Rechecks already started keep the cancelled token; the fresh one is for the next attachment.
    m_life.cancel();
    m_life = CancelToken();
    m_chat.reset();
    m = {};
    m_pill = nullptr;
}

int TipPresentation::inFlight() const
{
    const std::shared_ptr<CoachProgress> p = progress();
    return p ? p->inFlight() : 0;
}

void TipPresentation::connectPill()
{
    PillState* pill = m_pill.data();
    connect(&pill->card(), &CardState::cardEngaged, this, [this] {
        if (m.tipOpened)
            m.tipOpened();
        engageTip();
    });
    // What waits shows on the next turn, once everything else that answers the close has run.
    connect(&pill->card(), &CardState::dismissTipRequested, this, [this] {
        dismissTip(false, true);
        QMetaObject::invokeMethod(this, &TipPresentation::presentTipsIfReady, Qt::QueuedConnection);
    });
    connect(pill, &PillState::dismissCoachingRequested, this, &TipPresentation::dismissCoaching);
    // See all, and see in history: the card goes and the main window shows the take's suggestions.
    connect(&pill->card(), &CardState::seeMoreRequested, this, [this] {
        // Read before dismissTip, which clears the batch that holds the entry.
        const QUuid entry = m_visibleBatch ? m_visibleBatch->entryId : QUuid();
        dismissTip(false, true);
        if (m.openSuggestions)
            m.openSuggestions(entry);
    });
    connect(&pill->card(), &CardState::seeTranslationRequested, this, [this](const QUuid& entry) {
        dismissTip(false, true);
        if (m.openSuggestions)
            m.openSuggestions(entry);
    });
    // A new take (one into a card's composer leaves the pill as it is) takes the card down before
    // the pill is reset for it: an unread card waits for the next presentation. A practice take
    // shows what it found on its walkthrough step, so the card it takes down does not come back
    // over the walkthrough.
    connect(pill, &PillState::takeChanged, this, [this] {
        dismissTip(!(m.practising && m.practising()), true);
        cancelCelebration();
    });
    // The pointer over a card, delivered on changes only.
    const auto pointer = [this, pill] {
        const bool over = pill->isPointerOver() && pill->phase().isCard();
        if (over == m_cardPointer)
            return;
        m_cardPointer = over;
        tipPointer(over);
    };
    // The phase is watched as well as the pointer, because a card can come or go under a pointer
    // that does not move.
    connect(pill, &PillState::isPointerOverChanged, this, pointer);
    connect(pill, &PillState::phaseChanged, this, pointer);
    const auto celebrationPointer = [this, pill] {
        const bool over = pill->isPointerOver() && pill->phase().is(Kind::celebrating);
        if (over == m_celebrationPointer)
            return;
        m_celebrationPointer = over;
        this->celebrationPointer(over);
    };
    connect(pill, &PillState::isPointerOverChanged, this, celebrationPointer);
    connect(pill, &PillState::phaseChanged, this, celebrationPointer);
    connect(&pill->card(), &CardState::openChatRequested, m_chat.get(), &FollowUpChat::open);
    connect(&pill->card(), &CardState::closeChatRequested, m_chat.get(), &FollowUpChat::close);
    connect(&pill->card(), &CardState::askFollowUpRequested, m_chat.get(), &FollowUpChat::ask);
    connect(&pill->bar(), &BarState::openCelebrationRequested, this, [this] { endCelebration(true); });
}

bool TipPresentation::cardShown() const { return m_pill && m_pill->phase().isCard(); }

// The batch record is not enough by itself: the pill may already show something else while the
// record is still there.
bool TipPresentation::isStreamOnShow(const QUuid& streamId) const
{
    return m_visibleBatch && m_visibleBatch->streamId == streamId && cardShown();
}

void TipPresentation::endFindingsPending(const QUuid& streamId)
{
    if (m_pill && m_visibleBatch && m_visibleBatch->streamId == streamId)
        m_pill->card().setFindingsPending(false);
}

void TipPresentation::resetCounts()
{
    if (const std::shared_ptr<CoachProgress> p = progress())
        p->resetCounts();
}

// Keeps the newest batches; beyond kHeldBatches the oldest are dropped. Appending in order of
// arrival is what lets merge treat a later index as newer.
void TipPresentation::holdTip(const CoachBatchItem& batch)
{
    m_heldTips.append(batch);
    while (m_heldTips.size() > kHeldBatches)
        m_heldTips.removeFirst();
}

// Shows the next thing that waits, if the pill is free. The steps depend on their order: the early
// returns up to step 3 leave every held field as it was, so a later call starts from the same
// state, while the later steps consume what they show or give up.
void TipPresentation::presentTipsIfReady()
{
    if (!attached())
        return;
    PillState& pill = *m_pill;
    // 1. Only when nothing else has the pill.
    if ((m.sessionIdle && !m.sessionIdle()) || (m_visibleBatch && m_visibleBatch->proofread) || inFlight() != 0 ||
        m_tipEngaged || pill.phase().is(Kind::proTip) || m_celebration.countdown())
        return;
    // 2. The after-take pro tip, decided before the message check so its evidence counts.
    const bool hadEvidence = m_heldEvidence.has_value();
    // The evidence is let go only in step 6, so after a return in step 3 or 5 the next call asks
    // for the decision again.
    std::optional<ProTip> decided;
    if (m_heldEvidence && m.proTips)
        decided = m.proTips->decideAfterTake(*m_heldEvidence);
    // 3. A pill message keeps everything waiting.
    if (m.messageActive && m.messageActive())
        return;
    // 4. What comes after the take.
    enum class AfterTake {
        proTip,
        tips,
        translation,
        nothing
    };
    // With coach cards waiting, a pro tip goes first only if it outranks them. Without cards, a
    // waiting translation goes before a pro tip.
    AfterTake choice = AfterTake::nothing;
    if (!m_heldTips.isEmpty())
        choice = decided && m.proTips->outranksCoach(*decided) ? AfterTake::proTip : AfterTake::tips;
    else if (m_heldTranslation)
        choice = AfterTake::translation;
    else if (decided)
        choice = AfterTake::proTip;
    // 5. Words said in English are celebrated first, unless a card or the open bar is in the way.
    if (!m_heldCelebration.isEmpty()) {
        // The words are taken out before the checks, so words that a card or the open bar blocks
        // here are not kept for later.
        const QStringList words = celebrationWords(std::exchange(m_heldCelebration, {}));
        const BarSnapshot& bar = pill.bar().snapshot();
        if (!pill.phase().isCard() && bar.stage != BarStage::open && !bar.sheet && !words.isEmpty()) {
            // Cards, translation and evidence stay held; endCelebration calls this method again to
            // go on with them.
            showCelebration(words);
            return;
        }
    }
    // 6.
    m_heldEvidence.reset();
    // 7. No chrome on screen: what waits would show out of its moment.
    const bool chrome = m.window->presence().showsChrome();
    if (!chrome) {
        m_heldTips.clear();
        m_heldTranslation.reset();
        decided.reset();
    }
    // 8. A pro tip on the bar goes along with a card; one on the pill takes its place.
    bool barTipShown = false;
    if (chrome && choice == AfterTake::proTip && decided) {
        if (onBar(TipRegistry::def(decided->id()).anchor)) {
            m.proTips->showBarTip(*decided);
            barTipShown = true;
        } else {
            m_heldTips.clear();
            m_heldTranslation.reset();
            resetCounts();
            m.proTips->showProTip(*decided);
            return;
        }
    }
    // 9. The held coach batches as one card.
    if (!m_heldTips.isEmpty()) {
        resetCounts();
        const Merged merged = merge(m_heldTips);
        QStringList words;
        // Searched from the newest batch back, so the words are the latest ones held for the
        // lead's entry, even when the lead came in an older batch of it.
        for (qsizetype i = m_heldTips.size() - 1; i >= 0; --i) {
            if (m_heldTips[i].entryId == merged.entryId) {
                words = m_heldTips[i].saidInEnglish;
                break;
            }
        }
        m_heldTips.clear();
        m_heldTranslation.reset();
        // streamId stays unset, so stream updates do not match the merged card.
        CoachBatchItem batch;
        batch.tip = merged.lead;
        batch.also = firstShown(merged.asides);
        batch.utterance = merged.utterance;
        batch.entryId = merged.entryId;
        batch.saidInEnglish = words;
        showTip(batch, std::nullopt, int(merged.asides.size() - batch.also.size()));
        return;
    }
    // 10.
    if (m_heldTranslation) {
        const TranslationCard card = *std::exchange(m_heldTranslation, std::nullopt);
        resetCounts();
        showTranslation(card);
        return;
    }
    // 11. The indicator ends: all clear when answers came back clean, else quietly.
    bool allClear = false;
    if (pill.phase().is(Kind::coaching)) {
        // The counts are read before resetCounts wipes them. One failure is enough for a quiet
        // end, even beside clean answers, and so is having no clean answer at all.
        const std::shared_ptr<CoachProgress> p = progress();
        const int failures = p ? p->failures() : 0;
        const int clean = p ? p->cleanAnswers() : 0;
        if (failures == 0 && clean >= 1) {
            showAllClear();
            allClear = true;
        } else {
            m.window->hide();
        }
        resetCounts();
    }
    // 12.
    if (hadEvidence && !barTipShown && !allClear && chrome && !pill.isSessionShown() && m.proTips)
        m.proTips->emitIdle();
}

// A streamed lead may show before its answer is complete only when nothing is on show or waiting
// and its stream is the one request running. The order matters: inFlight gives 0 without a
// progress object, so testing for 1 comes before progress() is used.
bool TipPresentation::canPresentEarly(const QUuid& streamId) const
{
    return attached() && (!m.sessionIdle || m.sessionIdle()) && !m_visibleBatch && !cardShown() && !m_tipEngaged &&
        m_heldTips.isEmpty() && !m_heldTranslation && inFlight() == 1 && progress()->newestStream() == streamId;
}

// Applies a partial answer. A closed stream is ignored, so its card does not come back. With a
// lead, the stream's card is updated if on show, or put up early if there is room; otherwise
// nothing is kept from this step. Without a lead, a card on show gives way to the indicator again.
void TipPresentation::streamProgress(const QUuid& streamId, const CoachStreamState& state, const QString& utterance,
                                     const QUuid& entryId)
{
    if (!attached() || m_closedStreams.contains(streamId))
        return;
    const bool onShow = isStreamOnShow(streamId);
    if (state.lead) {
        CoachBatchItem batch;
        batch.tip = *state.lead;
        batch.also = state.also;
        batch.utterance = utterance;
        batch.entryId = entryId;
        batch.streamId = streamId;
        if (onShow) {
            updateVisibleTip(batch, true);
        } else if (canPresentEarly(streamId)) {
            const QList<CoachAside> kept = firstShown(batch.also);
            showTip(batch, kept, int(batch.also.size() - kept.size()));
            // Set after showTip, which clears the mark. More findings are expected as long as the
            // card has room for them.
            m_pill->card().setFindingsPending(kept.size() < kShownAsides);
        }
    } else if (onShow) {
        // The stream is left open, because it is still running and a later lead may show again.
        dismissTip(false, false);
        showCoachingIndicator();
    }
}

// Settles a stream with its final batch, or with none when there is nothing to show. True means it
// was dealt with here: the card on show was updated or taken down, the held batch was replaced or
// removed, or the card had been closed before. False leaves the batch to the caller.
bool TipPresentation::finishStream(const QUuid& streamId, const std::optional<CoachBatchItem>& batch)
{
    if (isStreamOnShow(streamId)) {
        if (!batch) {
            dismissTip(false, false);
        } else {
            // updateVisibleTip stores the batch with whatever stream id it carries; clearing the
            // id afterwards makes this an ordinary card that no stream changes.
            updateVisibleTip(*batch, false);
            if (m_visibleBatch)
                m_visibleBatch->streamId.reset();
        }
        m_closedStreams.remove(streamId);
        return true;
    }
    const auto waiting = std::find_if(m_heldTips.begin(), m_heldTips.end(),
                                      [&](const CoachBatchItem& held) { return held.streamId == streamId; });
    if (waiting != m_heldTips.end()) {
        if (batch) {
            *waiting = *batch;
            waiting->streamId.reset();
        } else {
            m_heldTips.erase(waiting);
        }
        m_closedStreams.remove(streamId);
        return true;
    }
    // Removing the id also tells whether it was there, so the answer to a closed stream counts as
    // dealt with and its mark is used up.
    return m_closedStreams.remove(streamId);
}

// Changes the content of a coach card in place. Countdown, engagement and expansion are left
// alone, so someone reading is not interrupted, and the finding they had open stays open even when
// its position changes.
void TipPresentation::updateVisibleTip(const CoachBatchItem& batch, bool pending)
{
    if (!m_pill || !m_pill->phase().is(Kind::tip))
        return;
    PillState& pill = *m_pill;
    // The lead is finding 0 and the asides follow from 1, the same numbering as openedFinding.
    QStringList oldIds{pill.phase().coachTip().id()};
    for (const CoachAside& aside : pill.phase().also())
        oldIds.append(aside.id());
    const int opened = pill.card().openedFinding();
    const std::optional<QString> remembered = opened >= 0 && opened < oldIds.size() ? std::optional(oldIds[opened])
                                                                                    : std::nullopt;

    const QList<CoachAside> kept = firstShown(batch.also);
    m_visibleBatch = batch;
    pill.card().saidInEnglish = batch.saidInEnglish;
    pill.setPhase(PillPhase::tip(batch.tip, kept, int(batch.also.size() - kept.size())));
    pill.card().setFindingsPending(pending && kept.size() < kShownAsides);

    QStringList newIds{batch.tip.id()};
    for (const CoachAside& aside : kept)
        newIds.append(aside.id());
    // With B open at 1 in A, B, a new list C, A, B opens 2. If B is gone, the old position is kept
    // within the new list: position 2 with two findings left becomes 1.
    const qsizetype found = remembered ? newIds.indexOf(*remembered) : -1;
    pill.card().setOpenedFinding(found >= 0 ? int(found) : std::min(int(newIds.size()) - 1, opened));
}

// Puts up a new coach card after resetting what the last one left on the pill. shownAlso, when
// given, is the list the pill gets, while m_visibleBatch keeps the batch as passed; more is the
// number of asides left out.
void TipPresentation::showTip(const CoachBatchItem& batch, const std::optional<QList<CoachAside>>& shownAlso, int more)
{
    if (!attached())
        return;
    PillState& pill = *m_pill;
    const CoachDisplay display = m.display ? m.display() : CoachDisplay::starter;
    m_visibleBatch = batch;
    pill.card().setCorrection(batch.corrected);
    pill.card().setCorrectionNotice(std::nullopt);
    m_tipEngaged = false;
    m_afterReadLeft.reset();
    pill.card().setExpanded(display == CoachDisplay::full || batch.proofread || m_openNextCard);
    pill.card().endChat();
    pill.card().utterance = batch.utterance;
    pill.card().saidInEnglish = batch.saidInEnglish;
    m_dwell.set(std::nullopt);
    pill.card().setFindingsPending(false);
    pill.card().setCounter(pill.card().counter() + 1);
    pill.card().setOpenedFinding(0);
    // A proofread card gets no countdown, neither here nor when the pointer leaves it, so it stays
    // until something takes it down.
    m_tipLeavesOnItsOwn = !batch.proofread;
    // The dwell starts before the card shows, so a pointer already over the pill finds it.
    if (!batch.proofread)
        startDwell();
    pill.setPhase(PillPhase::tip(batch.tip, shownAlso.value_or(batch.also), more));
    m.window->show();
    // Set while endCelebration(true) presents what waits: the card then opens expanded and
    // engaged, which stops the countdown just started.
    if (m_openNextCard)
        engageTip();
}

// Puts up a translation, which has no coach batch. With m_visibleBatch empty, dismissTip does not
// hold this card for later, even when it goes unread.
void TipPresentation::showTranslation(const TranslationCard& card)
{
    if (!attached())
        return;
    PillState& pill = *m_pill;
    m_visibleBatch.reset();
    pill.card().setCorrection(std::nullopt);
    pill.card().setCorrectionNotice(std::nullopt);
    m_tipEngaged = false;
    m_afterReadLeft.reset();
    pill.card().setExpanded(true);
    pill.card().endChat();
    pill.card().utterance = card.said;
    pill.card().saidInEnglish = card.saidInEnglish;
    m_tipLeavesOnItsOwn = true;
    startDwell();
    pill.setPhase(PillPhase::translated(card));
    m.window->show();
    if (m_openNextCard)
        engageTip();
}

// Trims the words and drops blanks and repeats, ignoring case. The first spelling stays, in its
// place: "Team ", "team" and "" give "Team".
QStringList TipPresentation::celebrationWords(const QStringList& held)
{
    QStringList words;
    QSet<QString> seen;
    for (const QString& word : held) {
        const QString trimmed = word.trimmed();
        if (trimmed.isEmpty() || seen.contains(trimmed.toLower()))
            continue;
        seen.insert(trimmed.toLower());
        words.append(trimmed);
    }
    return words;
}

void TipPresentation::showCelebration(const QStringList& words)
{
    if (words.isEmpty() || !attached())
        return;
    stopIndicatorTimer();
    m_pill->setPhase(PillPhase::celebrating(words));
    m.window->show();
    // Held from the start when the pointer is already over the pill, so the celebration does not
    // run out under it.
    m_celebration.set(TipCountdown::start(kCelebrationSeconds, m_pill->isPointerOver(), m_celebration.now()));
}

// Ends the celebration and passes the pill to what waits. The countdown must be cleared first,
// because presentTipsIfReady returns while one is set.
void TipPresentation::endCelebration(bool openCard)
{
    cancelCelebration();
    if (!m_pill || !m_pill->phase().is(Kind::celebrating))
        return;
    m_openNextCard = openCard;
    presentTipsIfReady();
    m_openNextCard = false;
    // Still celebrating means nothing took its place, so the pill is hidden.
    if (m_pill->phase().is(Kind::celebrating))
        m.window->hide();
}

void TipPresentation::cancelCelebration() { m_celebration.set(std::nullopt); }

// Asks the coach once more after a delay reckoned from the time since the transcript, to catch
// English words the first answer did not have. generation is compared with m_generation after the
// answer, so a dismissal in between can be noticed.
void TipPresentation::recheckCelebration(const QString& coachId, const std::optional<QString>& recordId,
                                         const QUuid& entryId, const CoachResult& first, int generation,
                                         double sinceTranscript)
{
    if (!m.recheck)
        return;
    m_tasks.add(recheck(coachId, recordId, entryId, first, generation, LateCelebration::recheckDelayMs(sinceTranscript),
                        m_life));
}

// The parameters are taken by value, because the coroutine goes on after the call that started it
// has returned.
QCoro::Task<void> TipPresentation::recheck(QString coachId, std::optional<QString> recordId, QUuid entryId,
                                           CoachResult first, int generation, qint64 delayMs, CancelToken life)
{
    if (!co_await continuousSleepUnlessCancelled(delayMs, life, *m_clock))
        co_return;
    const auto ask = m.recheck; // the links may change while the coach answers
    const ServiceResult<CoachResult> again = co_await ask(coachId, recordId, life);
    // Tested before any member is used again: a detach or the destructor may have cancelled the
    // token during the wait.
    if (life.isCancelled() || !again.ok())
        co_return;
    const QStringList late = LateCelebration::newWords(again.value().saidInEnglish, first.saidInEnglish);
    if (late.isEmpty())
        co_return;
    if (m.fileNotes)
        m.fileNotes(first.tryNext, first.saidInEnglish + late, entryId);
    // Coaching dismissed meanwhile: the words are kept on the entry, not celebrated.
    if (generation != m_generation)
        co_return;
    // Under a card the words wait in m_lateCelebration; dismissTip moves them to the held ones,
    // for the next presentation after the card is gone.
    if (!cardShown()) {
        m_heldCelebration += late;
        presentTipsIfReady();
    } else {
        m_lateCelebration += late;
    }
}

void TipPresentation::celebrationPointer(bool over)
{
    if (over)
        m_celebration.hold();
    else
        m_celebration.release();
}

void TipPresentation::startDwell()
{
    if (!m_pill)
        return;
    const double total = dwellSeconds(m.dwell ? m.dwell() : CoachDwell::standard,
                                      m.display ? m.display() : CoachDisplay::starter);
    m_dwell.set(TipCountdown::start(total, m_pill->isPointerOver(), m_dwell.now()));
}

void TipPresentation::stopDwell() { m_dwell.set(std::nullopt); }

// Forgets the card on show without hiding the pill or holding the batch, for a caller that puts
// something else there at once.
void TipPresentation::prepareCard()
{
    m_visibleBatch.reset();
    m_tipEngaged = false;
    m_afterReadLeft.reset();
    m_dwell.set(std::nullopt);
    if (m_pill)
        m_pill->card().setFindingsPending(false);
}

// A card that ran out its time is not held again, and its stream is closed, so the rest of the
// answer does not bring it back.
void TipPresentation::dwellExpired()
{
    dismissTip(false, true);
    presentTipsIfReady();
}

// Takes the card down. unread holds a card nobody engaged with for the next presentation, except a
// proofread one; closesStream keeps the rest of its stream from showing. When both apply, holding
// wins: the batch keeps its stream id, so finishStream can still replace it with the final answer.
void TipPresentation::dismissTip(bool unread, bool closesStream)
{
    m_dwell.set(std::nullopt);
    // Cleared before the early return below, because presentTipsIfReady does nothing while a card
    // counts as engaged.
    const bool engaged = std::exchange(m_tipEngaged, false);
    m_afterReadLeft.reset();
    // Something else has the pill already (the session hid it first): only the card's record
    // goes, or a proofread card gone from the pill would hold back everything after it.
    if (!cardShown()) {
        m_visibleBatch.reset();
        return;
    }
    PillState& pill = *m_pill;
    m_heldCelebration += std::exchange(m_lateCelebration, {});
    if (unread && !engaged && m_visibleBatch && !m_visibleBatch->proofread)
        holdTip(*m_visibleBatch);
    else if (closesStream && m_visibleBatch && m_visibleBatch->streamId)
        m_closedStreams.insert(*m_visibleBatch->streamId);
    pill.card().setFindingsPending(false);
    m_visibleBatch.reset();
    m.window->hide();
    pill.card().setExpanded(false);
    pill.card().setCorrection(std::nullopt);
    pill.card().setCorrectionNotice(std::nullopt);
}

// Drops everything that waits. The raised generation lets a recheck already under way file its
// late words without celebrating them. A card already on show stays; only the indicator is hidden.
void TipPresentation::dismissCoaching()
{
    ++m_generation;
    m_heldTips.clear();
    m_heldCelebration.clear();
    m_lateCelebration.clear();
    m_heldTranslation.reset();
    m_heldEvidence.reset();
    resetCounts();
    stopIndicatorTimer();
    if (m_pill && m.window && m_pill->phase().is(Kind::coaching))
        m.window->hide();
}

bool TipPresentation::showCoachingIndicator()
{
    if (!attached())
        return false;
    // The indicator takes the place of a card still on show (a proofread or transform started
    // over it): that card, its countdown and its engagement go with it.
    if (cardShown())
        prepareCard();
    m_pill->setPhase(PillPhase::coaching());
    m.window->show();
    // The longest the indicator stays if no answer ends it. The phase is checked again when the
    // timer fires, so it does not hide whatever has replaced the indicator.
    startIndicatorTimer(kIndicatorMs, [this] {
        if (m_pill && m_pill->phase().is(Kind::coaching))
            m.window->hide();
    });
    return true;
}

// Sets the phase to idle without hiding the window, unlike the timeout, so the caller can go on
// using the pill.
void TipPresentation::endCoachingIndicator()
{
    stopIndicatorTimer();
    if (m_pill && m_pill->phase().is(Kind::coaching))
        m_pill->setPhase(PillPhase::idle());
}

void TipPresentation::showAllClear()
{
    if (!attached())
        return;
    m_pill->setPhase(PillPhase::coachClear());
    startIndicatorTimer(kAllClearMs, [this] {
        if (m_pill && m_pill->phase().is(Kind::coachClear))
            m.window->fadeOut(kClearFade);
    });
}

// One timer serves both the indicator and the all-clear, so starting either stops the other.
void TipPresentation::startIndicatorTimer(qint64 ms, std::function<void()> fire)
{
    stopIndicatorTimer();
    m_indicatorTimer = m_clock->startTimer(ms, [this, fire = std::move(fire)] {
        // Cleared before the callback runs, so a timer the callback starts keeps its id, and
        // stopIndicatorTimer does not cancel one that has already fired.
        m_indicatorTimer = 0;
        fire();
    });
}

void TipPresentation::stopIndicatorTimer()
{
    if (m_indicatorTimer)
        m_clock->cancelTimer(m_indicatorTimer);
    m_indicatorTimer = 0;
}

// Marks the card as in use and stops its countdown. If it was engaged before and the short
// countdown is running, what is left is saved for the next time the pointer leaves: back after 1
// of 4 seconds, it gets 3. A first engagement saves nothing, so the full kAfterRead applies.
void TipPresentation::engageTip()
{
    if (m_pill)
        m_pill->card().setLineTip(std::nullopt);
    const std::optional<TipCountdown>& countdown = m_dwell.countdown();
    if (m_tipEngaged && countdown)
        m_afterReadLeft = countdown->secondsLeft(m_dwell.now());
    m_tipEngaged = true;
    if (countdown)
        m_dwell.set(std::nullopt);
}

void TipPresentation::tipPointer(bool over)
{
    if (!m_pill)
        return;
    PillState& pill = *m_pill;
    if (over) {
        // Anything but a collapsed coach card counts as engaged as soon as the pointer rests on
        // it.
        if (!pill.phase().is(Kind::tip) || pill.card().isExpanded()) {
            engageTip();
            return;
        }
        // Resting on the one-line card holds its countdown, and may bring a pro tip to its line.
        m_dwell.hold();
        if (m.proTips)
            m.proTips->emitTip(TipEvent::pointerRested(TipPointerTarget::collapsedCoachLine));
        return;
    }
    pill.card().setLineTip(std::nullopt);
    // An engaged card has lost its dwell, so leaving it starts the short countdown instead. A chat
    // that is open or has content keeps the card up, and so does a card that does not leave by
    // itself.
    if (m_tipEngaged && !m_dwell.countdown() && m_tipLeavesOnItsOwn && !pill.card().isChatting() &&
        pill.card().chat().isEmpty()) {
        m_dwell.set(TipCountdown::afterRead(m_afterReadLeft, m_dwell.now()));
        return;
    }
    // A card that was only held goes on with its own countdown, after the resume delay.
    m_dwell.release();
}

} // namespace vq
