/*
 * Picks the words of a second coach answer that are new to the person, and works out how long to
 * wait before asking for it.
 */
#include "coach/LateCelebration.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace vq {

QStringList LateCelebration::newWords(const QStringList& late, const QStringList& shown)
{
    QSet<QString> seen;
    for (const QString& word : shown)
        seen.insert(word.trimmed().toLower());
    QStringList kept;
    for (const QString& word : late) {
        const QString trimmed = word.trimmed();
        if (trimmed.isEmpty())
            continue;
        const QString key = trimmed.toLower();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        kept.append(trimmed);
    }
    return kept;
}

qint64 LateCelebration::recheckDelayMs(double sinceTranscript)
{
    // The negated comparison sends NaN, as well as a negative time, to the full wait.
    if (!(sinceTranscript >= 0))
        return kRecheckAfterTranscriptMs;
    // An answer after 3 s leaves 8500 - 3000 = 5500 ms; one after 8 s leaves 500, raised to 1000.
    const double ms = double(kRecheckAfterTranscriptMs) - sinceTranscript * 1000.0;
    return std::max(kMinimumRecheckMs, qint64(std::llround(ms)));
}

} // namespace vq
