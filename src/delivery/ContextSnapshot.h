#pragma once

// The typing context read when a take begins: the distinctive words in view (hints for the
// service), the focused element, and the field's text around the caret (for joining the take onto
// the sentence). Nothing here is ever logged: the field may hold anything.

#include "dictation/TypingContext.h"
#include "platform/Accessibility.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace vq::ContextSnapshot {

// Limits, in user-perceived characters.
constexpr qsizetype fieldValueLength = 20000;
constexpr qsizetype beforeCursorLength = 1000;
constexpr qsizetype afterCursorLength = 16;
constexpr qsizetype selectedTextLength = 20000;
constexpr int maxTerms = 30;
constexpr qsizetype shortestTerm = 2;
constexpr qsizetype longestTerm = 64;
// The longest field read at all, in UTF-16 units: a larger document gives no text.
constexpr qsizetype longestRead = 1000000;

// What a read finds (its own value type, shared with the takes that carry it).
using Capture = TypingContext;

// Reads the focused field of the application in front. Never fails: what cannot be read (or is
// not read before `token` is cancelled) is absent.
QCoro::Task<Capture> capture(Accessibility& accessibility, std::optional<QString> appName,
                             std::optional<qint64> frontPid = {}, CancelToken token = {});
// The number of words selected in the focused element; 0 when nothing can be read (or is not read
// before `token` is cancelled).
QCoro::Task<int> selectedWordCount(Accessibility& accessibility, std::optional<qint64> frontPid = {},
                                   CancelToken token = {});

// The capture made of one answer of the layer (the rule behind capture()).
Capture captureOf(const std::optional<Accessibility::Focus>& focus, const std::optional<QString>& appName);
// The value split at a selection given in UTF-16 units: the text before its start and after its
// end, each boundary moved back to the beginning of the character it falls in. None when the
// range does not fit the value.
std::optional<std::pair<QString, QString>> caretSplit(const QString& value,
                                                      const std::optional<Accessibility::Range>& selection);
// The distinctive words of a text, at most 30; words shaped like keys or tokens are left out.
QStringList extractTerms(const QString& text);
// Identifiers, file names, inner capitals, acronyms and letter-digit mixes; not ordinary words
// or numbers.
bool isDistinctive(const QString& word);
// Long mixed letter-digit runs, "eyJ…" tokens and well-known key prefixes.
bool looksLikeSecret(const QString& word);

} // namespace vq::ContextSnapshot
