#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace vq {

// The one word-count rule of the application: a run of non-space characters is one word, and
// every character of a script written without spaces (kana, CJK ideographs, Hangul syllables)
// is a word of its own. Counting works on code points.
namespace WordCount {
int words(const QString& text);
// How many Latin-script words of what was said reappear in what was typed (a multiset
// intersection of the two word lists, lower-cased, trimmed of punctuation and symbols).
int englishWordsKept(const QString& said, const QString& typed);
// The lower-cased Latin-script words of a text, in order.
QStringList latinWords(const QString& text);
} // namespace WordCount

// What share of recent dictation was said in English.
namespace EnglishShare {
struct Take {
    QString text; // what was delivered
    std::optional<QString> rawText; // what was said, before translation or cleanup
    bool translated = false;
    QDateTime createdAt;
};
// English words over all words of the takes created at or after `since` that have a word; an
// untranslated take counts as English, a translated one by the Latin words it kept from what
// was said. Nothing when no take qualifies.
std::optional<double> share(const QList<Take>& takes, const QDateTime& since);
} // namespace EnglishShare

} // namespace vq
