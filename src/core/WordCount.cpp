/*
 * Classifies text one code point at a time to count words, and compares Latin-script word lists to
 * estimate how much of a translated take was English. share() drives the rest: words() sizes a
 * take, and englishWordsKept() matches the two lists that latinWords() builds. The functions keep
 * no state between calls.
 */
#include "core/WordCount.h"

#include <QHash>

#include <unicode/uchar.h>

namespace vq {

namespace {

bool isUnspaced(char32_t c)
{
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool isWhitespace(char32_t c) { return u_isUWhiteSpace(UChar32(c)); }

bool isLatinLetter(char32_t c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    // The alphabetic test drops the multiplication and division signs, which lie inside this
    // range.
    return c >= 0x00C0 && c <= 0x024F && u_isUAlphabetic(UChar32(c));
}

bool isPunctuationOrSymbol(char32_t c)
{
    const int mask = U_GET_GC_MASK(UChar32(c));
    return (mask & (U_GC_P_MASK | U_GC_S_MASK)) != 0;
}

} // namespace

int WordCount::words(const QString& text)
{
    int count = 0;
    bool inWord = false;
    for (const char32_t c : QStringView(text).toUcs4()) {
        if (isUnspaced(c)) {
            ++count;
            // Latin text right after an ideograph must start a new word: "ab漢cd" counts 3.
            inWord = false;
        } else if (isWhitespace(c)) {
            inWord = false;
        } else if (!inWord) {
            ++count;
            inWord = true;
        }
    }
    return count;
}

QStringList WordCount::latinWords(const QString& text)
{
    QStringList kept;
    std::u32string token;
    // Set by the first Latin letter of a token; "2024" leaves it false and finish drops the token.
    bool marked = false;
    auto finish = [&] {
        size_t begin = 0;
        size_t end = token.size();
        // Trimming works from the ends inward, so "don't" keeps its apostrophe and a token of pure
        // symbols becomes empty.
        while (begin < end && isPunctuationOrSymbol(token[begin]))
            ++begin;
        while (end > begin && isPunctuationOrSymbol(token[end - 1]))
            --end;
        if (marked && end > begin)
            kept << QString::fromUcs4(token.data() + begin, qsizetype(end - begin)).toLower();
        token.clear();
        marked = false;
    };
    for (const char32_t c : QStringView(text).toUcs4()) {
        if (isUnspaced(c) || isWhitespace(c)) {
            finish();
            continue;
        }
        token.push_back(c);
        marked = marked || isLatinLetter(c);
    }
    // The text may end without a separator, so the last token is closed here.
    finish();
    return kept;
}

int WordCount::englishWordsKept(const QString& said, const QString& typed)
{
    QHash<QString, int> typedWords;
    for (const QString& word : latinWords(typed))
        ++typedWords[word];
    int kept = 0;
    for (const QString& word : latinWords(said)) {
        auto it = typedWords.find(word);
        if (it != typedWords.end() && *it > 0) {
            // A match uses up one typed occurrence: "the the" said against a single typed "the"
            // gives 1.
            --*it;
            ++kept;
        }
    }
    return kept;
}

std::optional<double> EnglishShare::share(const QList<Take>& takes, const QDateTime& since)
{
    qint64 english = 0;
    qint64 total = 0;
    for (const Take& take : takes) {
        if (take.createdAt < since)
            continue;
        const int n = WordCount::words(take.text);
        if (n == 0)
            continue;
        total += n;
        // A translated take without raw text adds to the total only. Ten untranslated words plus
        // ten translated ones that kept 2 give 12 / 20 = 0.6.
        if (take.translated)
            english += std::min(n, WordCount::englishWordsKept(take.rawText.value_or(QString()), take.text));
        else
            english += n;
    }
    if (total < 1)
        return std::nullopt;
    return double(english) / double(total);
}

} // namespace vq
