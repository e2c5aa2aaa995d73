#pragma once

#include "coach/findings/CoachTip.h"
#include "onboarding/OnboardingPath.h"
#include "onboarding/PracticeTake.h"
#include "onboarding/TakeLine.h"
#include "onboarding/TranslateSample.h"

#include <QList>
#include <QString>

#include <optional>

namespace vq::PracticeNotes {

// The person's language besides English, as the notes under a take read it.
struct OtherLanguage {
    std::optional<TranslateSample> sample; // none for a language without samples
    QString name; // its display name
};

// The notes under a step's take. `gaps` are the phrases the coach found said in the other
// language, with their English. The change-mind step notes which day was kept and which cue was
// taken out; a mixed-language take left untranslated is typed as said; every other take is
// analysed as said against typed.
QList<TakeLine> lines(OnboardingStep step, const PracticeTake& take, const QList<GapWord>& gaps,
                      const OtherLanguage& other);

} // namespace vq::PracticeNotes
