#pragma once

#include "coach/CoachRequests.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace vq::test {

// A presentation that records what the coach requests hand it, with the answers a test sets:
// the generation, the closed streams, whether a stream's card is on show and whether finishing
// a stream finds its card.
class RecordingPresentation final : public CoachPresentation {
public:
    int currentGeneration = 0;
    QSet<QUuid> closed;
    QSet<QUuid> onShow;
    bool finishFinds = false;

    QList<QUuid> progressed; // streamProgress, per call
    QList<CoachStreamState> progressStates;
    QList<std::optional<CoachBatchItem>> finished; // finishStream, per call
    QList<CoachBatchItem> held;
    QList<TranslationCard> translations;
    QStringList celebrated;
    QList<QList<GapWord>> gaps;
    QStringList rechecks; // coach ids
    QList<QUuid> pendingEnded;
    QList<QUuid> forgotten;
    int presentations = 0;
    // coachInFlight as each presentation saw it.
    QList<int> inFlightSeen;
    std::function<int()> inFlight;

    int generation() const override { return currentGeneration; }
    bool isStreamClosed(const QUuid& id) const override { return closed.contains(id); }
    bool isStreamOnShow(const QUuid& id) const override { return onShow.contains(id); }
    void forgetClosedStream(const QUuid& id) override
    {
        closed.remove(id);
        forgotten.append(id);
    }
    void endFindingsPending(const QUuid& id) override { pendingEnded.append(id); }
    void streamProgress(const QUuid& id, const CoachStreamState& state, const QString&, const QUuid&) override
    {
        progressed.append(id);
        progressStates.append(state);
        if (state.lead)
            onShow.insert(id);
    }
    bool finishStream(const QUuid& id, const std::optional<CoachBatchItem>& batch) override
    {
        finished.append(batch);
        const bool found = finishFinds || onShow.contains(id) || closed.contains(id);
        closed.remove(id);
        return found;
    }
    void holdTip(const CoachBatchItem& batch) override { held.append(batch); }
    void holdTranslation(const TranslationCard& card) override { translations.append(card); }
    void holdCelebration(const QStringList& words) override { celebrated += words; }
    void noteGaps(const QUuid&, const QList<GapWord>& words) override { gaps.append(words); }
    void recheckCelebration(const QString& coachId, const std::optional<QString>&, const QUuid&, const CoachResult&,
                            int, double) override
    {
        rechecks.append(coachId);
    }
    void presentTipsIfReady() override
    {
        ++presentations;
        if (inFlight)
            inFlightSeen.append(inFlight());
    }
};

} // namespace vq::test
