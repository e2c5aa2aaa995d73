/*
 * Classifies a take from its transcript, the service's verdict and the microphone's peak; the
 * first check that applies wins.
 */
#include "audio/TakeOutcome.h"

#include <QList>

#include <unicode/uchar.h>

namespace vq::TakeOutcomes {

TakeOutcome resolve(const QString& text, std::optional<SpeechVerdict> speech, MicSummary mic)
{
    // Written as a negation so that a NaN peak also counts as no sound.
    if (!(mic.peak > 0))
        return TakeOutcome::noSound;
    if (speech == SpeechVerdict::none)
        return TakeOutcome::noSpeech;
    if (hasWords(text))
        return TakeOutcome::paste;
    if (mic.peak < kQuietPeak)
        return TakeOutcome::tooQuiet;
    return TakeOutcome::silence;
}

bool hasWords(const QString& text)
{
    // Whole code points are tested, since half of a surrogate pair has no letter or number
    // property.
    for (const uint c : text.toUcs4()) {
        if (u_hasBinaryProperty(UChar32(c), UCHAR_ALPHABETIC))
            return true;
        if (u_getIntPropertyValue(UChar32(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE)
            return true;
    }
    return false;
}

} // namespace vq::TakeOutcomes
