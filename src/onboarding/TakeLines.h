#pragma once

#include "coach/findings/CoachTip.h"
#include "onboarding/TakeLine.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace vq::TakeLines {

// Which notes go under a practice take, from what was said (the raw transcript) and what was
// typed. Texts are compared in composed form (NFC), so an accented letter equals its decomposed
// spelling; "lowercased" is the full Unicode lowercase mapping of the whole text. Pure functions.

// The filler words taken out of English takes.
const QSet<QString>& fillerWords();

// A scalar of a script written without spaces (Chinese, Japanese kana, Thai, Lao, Myanmar,
// Khmer); each of its characters counts as a word. Hangul is spaced.
bool isUnspaced(char32_t scalar);
// Every scalar is Latin: below U+0250, Latin Extended Additional, or a combining mark. True for
// the empty text.
bool isLatin(const QString& text);
// How many of the text's scalars are sentence punctuation, ASCII or of the scripts the samples
// use (full-width, ideographic, Devanagari, Arabic).
int punctuationCount(const QString& text);

// The full lowercase mapping of the text, in composed form.
QString lowercased(const QString& text);

// The text's comparable units, lowercased: its words, and each character of an unspaced script
// on its own. Apostrophes (straight or curly) stay inside a word and are trimmed off its ends.
QStringList units(const QString& text);
// The text's runs of ASCII letters and digits, lowercased; every other letter ends a run.
QStringList latinWords(const QString& text);

// The units of `units` that `pool` does not hold, a repeat needing its own occurrence; in order.
QStringList missing(const QStringList& units, const QStringList& pool);
// The pool holds every needed unit, repeats counted.
bool contains(const QStringList& pool, const QStringList& needed);

// The filler words of the text: its English fillers, and each extra filler's occurrences (by
// occurrence in the text for a filler of an unspaced script, else by unit). An extra filler
// listed twice counts twice.
int fillerCount(const QString& text, const QStringList& otherFillers);

// The notes of an ordinary take: typed as said, or fillers taken out, punctuation added and
// all words kept (in that order), or else tidied. Never empty.
QList<TakeLine> dictation(const QString& said, const QString& typed, const QStringList& otherFillers);

// The notes of a take translated into English from `language` (its display name); `gaps` are
// the coach's phrases said in that language with their English. A take that lost nothing, or
// whose typed text is still in a non-Latin script, is read as an ordinary take.
QList<TakeLine> translated(const QString& said, const QString& typed, const QString& language,
                           const QList<GapWord>& gaps, const QStringList& otherFillers);

} // namespace vq::TakeLines
