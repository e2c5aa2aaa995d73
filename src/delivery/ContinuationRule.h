#pragma once

// How a take joins the sentence at the cursor: no capital at its start unless the word is a name,
// no full stop at its end when the sentence goes on after the caret, one space between the old
// text and the new one (none in scripts written without spaces), and the earlier text the service
// is given to continue. Pure text operations on user-perceived characters; any thread.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace vq::ContinuationRule {

// The longest earlier text handed to the service, in characters.
constexpr qsizetype priorTailLength = 200;

// Removes one sentence-final full stop, unless it ends an ellipsis, stands alone or ends a word
// that holds a point itself (a time, a decimal number, a file or domain name).
QString strippingFinalStop(const QString& text);
// `text` with a single leading space when it needs one after `prior`.
QString joining(const QString& text, const QString& prior);
// At most the last 200 characters of earlier text, starting at a word; none when blank.
std::optional<QString> priorTail(const QString& text);
// Whether the caret after `beforeCaret` sits inside a sentence on its line.
bool midSentence(const QString& beforeCaret);
// priorTail of the last line of the text before the caret.
std::optional<QString> fieldTail(const QString& beforeCaret);
// Whether words continue after the caret on the same line.
bool textFollows(const std::optional<QString>& afterCaret);
// The take with the capital of its first word lowered, unless that word is "I", has inner
// capitals, stands capitalised inside a sentence before the caret or later in the take, or is a
// dictionary term (or a term's first word).
QString lowercasingFirstWord(const QString& text, const QString& prior, const QStringList& terms);

// Helpers, on one character (a grapheme cluster).
bool unspaced(QStringView character);
bool isWordCharacter(QStringView character);
// Whether `word` stands in `text` as a whole word that does not begin a sentence.
bool capitalisedMidSentence(const QString& word, const QString& text);

} // namespace vq::ContinuationRule
