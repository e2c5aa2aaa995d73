/*
 * Converts speech verdicts to their wire words and back; reading compares against wireValue(), so
 * both directions share one spelling.
 */
#include "audio/SpeechVerdict.h"

namespace vq {

QString wireValue(SpeechVerdict verdict)
{
    switch (verdict) {
    case SpeechVerdict::none: return QStringLiteral("none");
    case SpeechVerdict::present: return QStringLiteral("present");
    case SpeechVerdict::unknown: return QStringLiteral("unknown");
    }
    return {};
}

// The match is exact and case-sensitive: "None" gives nullopt.
std::optional<SpeechVerdict> speechVerdictFromWire(QStringView wire)
{
    for (const auto verdict : {SpeechVerdict::none, SpeechVerdict::present, SpeechVerdict::unknown}) {
        if (wire == wireValue(verdict))
            return verdict;
    }
    return std::nullopt;
}

} // namespace vq
