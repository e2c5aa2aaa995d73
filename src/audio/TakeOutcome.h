#pragma once

#include "audio/SpeechVerdict.h"

#include <QString>

#include <optional>

namespace vq {

// What the microphone delivered over a take, as the classification needs it.
struct MicSummary {
    float peak = 0; // the largest RMS of any capture buffer
};

// What to do with a take the service answered: insert its text, or tell the person why there is
// none in terms they can act on.
enum class TakeOutcome {
    paste, // the transcript has words
    silence, // no words, though the microphone heard sound at or above the quiet threshold
    noSpeech, // the service heard no speech in the recording
    tooQuiet, // no words, and the take stayed below the quiet threshold
    noSound, // the microphone delivered digital silence
};

namespace TakeOutcomes {

// Below this peak a take without words counts as too quiet.
inline constexpr float kQuietPeak = 0.01f;

// The first rule that applies: no sound (peak 0 or less, before everything else), the service's
// "none" verdict, words, too quiet, silence.
TakeOutcome resolve(const QString& text, std::optional<SpeechVerdict> speech, MicSummary mic);

// True when some character is alphabetic (in any script) or numeric (digits, numerals,
// fractions); punctuation, symbols, emoji and white space alone have no words.
bool hasWords(const QString& text);

} // namespace TakeOutcomes

} // namespace vq
