/*
 * Gives a note its readable text, from the localized strings for every kind but a gap, and a hash
 * that lets notes serve as keys.
 */
#include "onboarding/TakeLine.h"

#include "core/Localized.h"

namespace vq {

QString TakeLine::text() const
{
    switch (kind) {
    case Kind::typedAsSaid: return localized("onboarding.lines.typedAsSaid");
    // Widened to 64 bits to match the `%lld` in the key.
    case Kind::fillers: return localized("onboarding.lines.fillers %lld", qint64(count));
    case Kind::punctuation: return localized("onboarding.lines.punctuation");
    case Kind::allWordsKept: return localized("onboarding.lines.allWordsKept");
    case Kind::tidied: return localized("onboarding.lines.tidied");
    // Said "Termin" with the English "appointment" reads "Termin → appointment".
    case Kind::gap: return value + QStringLiteral(" \u2192 ") + english;
    case Kind::englishKept: return localized("onboarding.lines.englishKept");
    case Kind::saidInOther: return localized("onboarding.lines.saidInOther %@", value);
    case Kind::otherWordsInEnglish: return localized("onboarding.lines.otherInEnglish %@", value);
    case Kind::keptSecond: return localized("onboarding.lines.keptSecond %@", value);
    case Kind::tookOut: return localized("onboarding.lines.tookOut %@", value);
    }
    return {};
}

size_t qHash(const TakeLine& line, size_t seed) noexcept
{
    // Hashes the same four fields that equality compares, so equal notes hash alike; a field left
    // out of the comparison must stay out of here too.
    return qHashMulti(seed, int(line.kind), line.count, line.value, line.english);
}

} // namespace vq
