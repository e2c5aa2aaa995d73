#pragma once

// The pieces the brief forms of a finding are cut from: characters (grapheme clusters, each
// judged by its first code point's Unicode properties) and text ranges in UTF-16 offsets.

#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

namespace vq {

// A stretch of a text, in UTF-16 offsets.
struct TextRange {
    qsizetype start = 0;
    qsizetype end = 0;

    qsizetype length() const { return end - start; }
    QString of(const QString& text) const { return text.mid(start, end - start); }
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

namespace TextPieces {

// One user-perceived character.
struct Character {
    TextRange range;
    char32_t first = 0; // its first code point

    bool isWhitespace() const;
    bool isLetter() const;
    bool isLetterOrNumber() const;
    bool isPunctuation() const;
    // Kana, CJK ideographs and Hangul syllables: a word by itself.
    bool isUnspaced() const;
};

std::vector<Character> characters(const QString& text);
// The maximal runs of characters that are not whitespace, as [first, last) indexes.
std::vector<std::pair<std::size_t, std::size_t>> spacedRuns(const std::vector<Character>& chars);
// A run without the punctuation at either end (empty when it is all punctuation).
std::pair<std::size_t, std::size_t> withoutEndPunctuation(const std::vector<Character>& chars,
                                                          std::pair<std::size_t, std::size_t> run);
// The text from the start of character `first` to the end of character `last - 1`.
TextRange span(const std::vector<Character>& chars, std::pair<std::size_t, std::size_t> run);
// True when the text holds a letter or a number.
bool hasWords(const QString& text);
// The text without whitespace and punctuation at either end.
QString trimmedOfPunctuation(const QString& text);

} // namespace TextPieces

} // namespace vq
