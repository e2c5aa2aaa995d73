#include "onboarding/PracticeNotes.h"

#include "onboarding/TakeLines.h"

namespace vq::PracticeNotes {

namespace {

const QString kWednesday = QStringLiteral("Wednesday");

// The change-mind take: the later of the two days was kept, and the correction cue said out
// loud did not reach the typed text.
QList<TakeLine> changeMindNotes(const PracticeTake& take, const QString& said, const OtherLanguage& other)
{
    const QString typed = TakeLines::lowercased(take.text);
    const QString spoken = TakeLines::lowercased(said);
    QList<TakeLine> notes;
    if (typed.contains(QLatin1String("wednesday")) && !typed.contains(QLatin1String("tuesday"))) {
        const bool named = take.translated && other.sample;
        notes << TakeLine::keptSecond(named ? other.sample->kept + QStringLiteral(" \u2192 ") + kWednesday
                                            : kWednesday);
    }
    if (!take.translated) {
        for (const QString& cue : {QStringLiteral("no wait"), QStringLiteral("wait")}) {
            if (spoken.contains(cue)) {
                if (!typed.contains(cue))
                    notes << TakeLine::tookOut(cue);
                break;
            }
        }
    } else if (other.sample) {
        // Only the first cue said is looked at: a correction left in the typed text gets no note.
        for (const QString& cue : other.sample->cues) {
            const QString lower = TakeLines::lowercased(cue);
            if (!spoken.contains(lower))
                continue;
            if (!typed.contains(lower))
                notes << TakeLine::tookOut(cue);
            break;
        }
    }
    return notes;
}

} // namespace

QList<TakeLine> lines(OnboardingStep step, const PracticeTake& take, const QList<GapWord>& gaps,
                      const OtherLanguage& other)
{
    const QString said = take.raw.value_or(take.text);
    const QStringList fillers = other.sample ? other.sample->fillers : QStringList();
    if (step == OnboardingStep::changeMind) {
        if (auto notes = changeMindNotes(take, said, other); !notes.isEmpty())
            return notes;
        // The change of mind is said in English, or translated whole: the coach's phrases said in
        // the other language belong to other steps, and an English take counts English fillers.
        if (take.translated)
            return TakeLines::translated(said, take.text, other.name, {}, fillers);
        return TakeLines::dictation(said, take.text, {});
    }
    // Mixing languages in one take is left as said when it is not translated.
    if (step == OnboardingStep::tryMixed && !take.translated)
        return {TakeLine::of(TakeLine::Kind::typedAsSaid)};
    if (take.translated)
        return TakeLines::translated(said, take.text, other.name, gaps, fillers);
    return TakeLines::dictation(said, take.text, fillers);
}

} // namespace vq::PracticeNotes
