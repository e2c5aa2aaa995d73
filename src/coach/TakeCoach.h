#pragma once

#include "audio/Transcription.h"
#include "coach/findings/TipEvent.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace vq {

// What a delivered take asks of coaching: the indicator, the tips when they are ready, the take's
// evidence, and the score and coaching requests of its text. The delivery is handed one; the
// defaults do nothing, so a delivery without coaching needs none of it.
class TakeCoach {
public:
    virtual ~TakeCoach() = default;
    // Shows that coaching is under way; false when there is nothing to show (the pill is hidden).
    virtual bool showCoachingIndicator() { return false; }
    virtual void presentTipsIfReady() { }
    // The take's evidence waits for the next presentation of tips.
    virtual void takeFinished(const TakeEvidence& evidence) { (void)evidence; }
    virtual void requestScore(const QString& text, double duration, const QUuid& entryId)
    {
        (void)text, (void)duration, (void)entryId;
    }
    virtual void requestCoaching(const QString& text, const Transcription& answer, const QUuid& entryId, bool translate,
                                 std::optional<QString> typed, bool wantsGaps, std::optional<QString> otherLanguage)
    {
        (void)text, (void)answer, (void)entryId, (void)translate, (void)typed, (void)wantsGaps, (void)otherLanguage;
    }
};

} // namespace vq
