#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vq {

// The script a character is written in, as far as word boundaries care. Each block of 128 code
// points of the Indic range is a class of its own (`block`), so two Indic scripts never join.
namespace WordBoundary {

enum class Script {
    other,
    latin,
    greek,
    cyrillic,
    armenian,
    hebrew,
    arabic,
    indic,
    thai,
    lao,
    tibetan,
    myanmar,
    georgian,
    hangul,
    khmer,
    cjk
};

struct ScriptClass {
    Script script = Script::other;
    int block = 0; // code point / 128 for indic, otherwise 0
    bool operator==(const ScriptClass&) const = default;
};

ScriptClass scriptClass(char32_t scalar);
// Scripts written without spaces between words: every character is a word of its own.
bool isUnspaced(Script script);

} // namespace WordBoundary

// Rewrites every occurrence of a dictionary term, or of a form the recogniser is known to
// produce for it, into the term's exact spelling. Matching is by whole words, ignores letter
// case and canonical-equivalence differences, and accepts a few joining characters between words.
//
// The rules apply one after the other, in dictionary order (each entry's heard forms, then the
// term itself), each to the text the earlier ones left. A normaliser is built once per dictionary:
// it folds every form ahead and indexes the rules by their first word, so a transcript only ever
// tries the rules whose first word it holds. While the rules run, the text is a chain of words
// (`Passage`): a rule finds its first word's places without reading the rest, and a rewrite
// replaces only the words it matched, so a take costs about one pass of word breaking.
class TermNormalizer {
public:
    struct Entry {
        QString term;
        QStringList heardAs;
        bool listenOnly = false;
        bool active = true;
        bool operator==(const Entry&) const = default;
    };

    // What may stand between two words of one match.
    static constexpr std::u32string_view joiners = U" -\u2013_./";

    TermNormalizer() = default;
    explicit TermNormalizer(const QList<Entry>& entries);

    QString apply(const QString& text) const;
    bool isEmpty() const { return m_rules.isEmpty(); }

    // One transcript against a dictionary not kept for another.
    static QString normalize(const QString& text, const QList<Entry>& entries);

    // Positions are indexes into the text's Unicode scalars.
    struct Range {
        qsizetype start = 0;
        qsizetype end = 0;
        bool operator==(const Range&) const = default;
    };
    struct Word {
        QString folded; // lower-cased and composed, for comparison
        Range range;
        int id = -1; // a normaliser's number for a word of its dictionary, else -1
        bool operator==(const Word&) const = default;
    };

    static QList<Word> wordRanges(std::u32string_view text);
    // Every match of `termWords` (folded words), in text order, never overlapping.
    static QList<Range> matches(std::u32string_view text, const QList<Word>& words, const QStringList& termWords);
    // Replaces every match of `termWords` not already spelled exactly `spelling`, and brings
    // `words` up to date with the new text; true when the text changed.
    static bool rewrite(std::u32string& text, QList<Word>& words, const QStringList& termWords,
                        const QString& spelling);

    static QStringList foldedWords(const QString& text);

private:
    struct Rule {
        QStringList words; // folded
        QList<int> ids; // the words' numbers in the normaliser's vocabulary; none in the public form
        std::u32string spelling; // what a match becomes
        QString exact; // the spelling composed: a match already spelled so stays
        QList<Word> spellingWords; // the spelling broken into words, numbered (positions in `spelling`)
    };
    // Every word of a rule, numbered from 0 in order of first use. Looked up once per word of
    // every take, so it is an open-addressed table keeping each slot's hash: a probe compares
    // hashes and reads a word only when they agree.
    class Vocabulary {
    public:
        int number(const QString& folded) const
        {
            if (m_slots.empty())
                return -1;
            const size_t hash = hashOf(folded);
            for (size_t i = hash & mask();; i = (i + 1) & mask()) {
                const Slot& slot = m_slots[i];
                if (slot.number < 0)
                    return -1;
                if (slot.hash == hash && m_words[size_t(slot.number)] == folded)
                    return slot.number;
            }
        }
        int add(const QString& folded)
        {
            if (const int known = number(folded); known >= 0)
                return known;
            if (2 * (m_words.size() + 1) > m_slots.size())
                grow();
            const int added = int(m_words.size());
            m_words.push_back(folded);
            insert(hashOf(folded), added);
            return added;
        }
        qsizetype size() const { return qsizetype(m_words.size()); }

    private:
        struct Slot {
            size_t hash = 0;
            int number = -1; // none: the slot is free
        };
        static size_t hashOf(const QString& s) noexcept
        {
            size_t h = 14695981039346656037ull;
            for (const QChar c : s)
                h = (h ^ c.unicode()) * 1099511628211ull;
            return h ^ (h >> 29);
        }
        size_t mask() const { return m_slots.size() - 1; }
        void insert(size_t hash, int number)
        {
            size_t i = hash & mask();
            while (m_slots[i].number >= 0)
                i = (i + 1) & mask();
            m_slots[i] = {hash, number};
        }
        void grow()
        {
            const std::vector<Slot> old = std::exchange(m_slots,
                                                        std::vector<Slot>(std::max<size_t>(64, 2 * m_slots.size())));
            for (const Slot& slot : old)
                if (slot.number >= 0)
                    insert(slot.hash, slot.number);
        }
        std::vector<QString> m_words; // by number
        std::vector<Slot> m_slots; // a power of two, at most half full
    };
    // What a normaliser keeps about the text while its rules run: how many of the text's words
    // carry each vocabulary number, and the numbers a replacement brought in.
    struct Tally {
        const Vocabulary& vocabulary;
        std::vector<int> counts; // by vocabulary number
        QList<int> fresh;
    };
    // As the public form; with a tally, words are matched by number and the tally kept.
    static bool rewrite(std::u32string& text, QList<Word>& words, const Rule& rule, Tally* tally);
    class Passage;

    QList<Rule> m_rules;
    Vocabulary m_vocabulary;
    QList<QList<qsizetype>> m_byFirstWord; // rule indexes by their first word's number, ascending
};

} // namespace vq

Q_DECLARE_TYPEINFO(vq::TermNormalizer::Word, Q_RELOCATABLE_TYPE);
