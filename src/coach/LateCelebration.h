#pragma once

#include <QStringList>
#include <QtGlobal>

namespace vq {

// Words said in English that the coach finds only when asked again, a few seconds after its
// first answer.
namespace LateCelebration {

// The coach is asked again this long after the take's transcript, and never sooner than
// kMinimumRecheckMs after its first answer.
constexpr qint64 kRecheckAfterTranscriptMs = 8'500;
constexpr qint64 kMinimumRecheckMs = 1'000;

// The late words not shown before: trimmed, empty ones dropped, and a word shown or kept already
// (compared in lowercase) left out. Each kept word keeps its own case; the order is kept.
QStringList newWords(const QStringList& late, const QStringList& shown);

// How long after the first answer the coach is asked again, given the seconds from the start of
// the coach request to that answer (negative: not known).
qint64 recheckDelayMs(double sinceTranscript);

} // namespace LateCelebration

} // namespace vq
