#include "dictionary/TermNormalizer.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <iterator>

namespace vq {

namespace WordBoundary {

namespace {

struct Row {
    char32_t from;
    char32_t to;
    Script script;
};

constexpr Row kRanges[] = {
    {0x0000, 0x036F, Script::latin},    {0x0370, 0x03FF, Script::greek},    {0x0400, 0x052F, Script::cyrillic},
    {0x0530, 0x058F, Script::armenian}, {0x0590, 0x05FF, Script::hebrew},   {0x0600, 0x06FF, Script::arabic},
    {0x0750, 0x077F, Script::arabic},   {0x0870, 0x08FF, Script::arabic},   {0x0900, 0x0DFF, Script::indic},
    {0x0E00, 0x0E7F, Script::thai},     {0x0E80, 0x0EFF, Script::lao},      {0x0F00, 0x0FFF, Script::tibetan},
    {0x1000, 0x109F, Script::myanmar},  {0x10A0, 0x10FF, Script::georgian}, {0x1100, 0x11FF, Script::hangul},
    {0x1780, 0x17FF, Script::khmer},    {0x1C80, 0x1C8F, Script::cyrillic}, {0x1E00, 0x1EFF, Script::latin},
    {0x1F00, 0x1FFF, Script::greek},    {0x2C60, 0x2C7F, Script::latin},    {0x2DE0, 0x2DFF, Script::cyrillic},
    {0x2E80, 0x2FDF, Script::cjk},      {0x3005, 0x3007, Script::cjk},      {0x3021, 0x3029, Script::cjk},
    {0x3038, 0x303B, Script::cjk},      {0x3040, 0x30FF, Script::cjk},      {0x3130, 0x318F, Script::hangul},
    {0x31F0, 0x31FF, Script::cjk},      {0x3400, 0x4DBF, Script::cjk},      {0x4E00, 0x9FFF, Script::cjk},
    {0xA640, 0xA69F, Script::cyrillic}, {0xA720, 0xA7FF, Script::latin},    {0xA960, 0xA97F, Script::hangul},
    {0xAC00, 0xD7FF, Script::hangul},   {0xF900, 0xFAFF, Script::cjk},      {0xFB1D, 0xFB4F, Script::hebrew},
    {0xFB50, 0xFDFF, Script::arabic},   {0xFE70, 0xFEFF, Script::arabic},   {0xFF10, 0xFF19, Script::latin},
    {0xFF21, 0xFF3A, Script::latin},    {0xFF41, 0xFF5A, Script::latin},    {0xFF66, 0xFF9F, Script::cjk},
    {0xFFA0, 0xFFDC, Script::hangul},   {0x20000, 0x3FFFF, Script::cjk},
};

} // namespace

ScriptClass scriptClass(char32_t scalar)
{
    for (const Row& row : kRanges) {
        if (scalar < row.from)
            break;
        if (scalar <= row.to)
            return {row.script, row.script == Script::indic ? int(scalar / 128) : 0};
    }
    return {};
}

bool isUnspaced(Script script)
{
    return script == Script::cjk || script == Script::thai || script == Script::lao || script == Script::khmer ||
        script == Script::myanmar;
}

} // namespace WordBoundary

namespace {

using WordBoundary::ScriptClass;

bool isWordScalar(char32_t c)
{
    switch (u_charType(UChar32(c))) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_DECIMAL_DIGIT_NUMBER:
    case U_LETTER_NUMBER:
    case U_OTHER_NUMBER: return true;
    default: return false;
    }
}

bool isMark(char32_t c)
{
    const int8_t type = u_charType(UChar32(c));
    return type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK || type == U_ENCLOSING_MARK;
}

const icu::Normalizer2& nfc()
{
    UErrorCode status = U_ZERO_ERROR;
    return *icu::Normalizer2::getNFCInstance(status);
}

QString composed(const icu::UnicodeString& text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString normal = nfc().normalize(text, status);
    return QString(reinterpret_cast<const QChar*>(normal.getBuffer()), normal.length());
}

icu::UnicodeString unicodeOf(std::u32string_view scalars)
{
    return icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(scalars.data()), int32_t(scalars.size()));
}

// Lower case by the default, locale-independent full mapping, then composed.
QString folded(std::u32string_view scalars)
{
    // ASCII is already composed and lower-cases one to one: the common case, without ICU.
    if (std::all_of(scalars.begin(), scalars.end(), [](char32_t c) { return c < 0x80; })) {
        QString out(qsizetype(scalars.size()), Qt::Uninitialized);
        for (size_t i = 0; i < scalars.size(); ++i)
            out[qsizetype(i)] = QLatin1Char(
                char(scalars[i] >= 'A' && scalars[i] <= 'Z' ? scalars[i] + 32 : scalars[i]));
        return out;
    }
    icu::UnicodeString text = unicodeOf(scalars);
    text.toLower(icu::Locale::getRoot());
    return composed(text);
}

std::u32string scalarsOf(const QString& text)
{
    const QList<uint> ucs4 = text.toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

QString textOf(std::u32string_view scalars) { return QString::fromUcs4(scalars.data(), qsizetype(scalars.size())); }

bool onlyJoiners(std::u32string_view gap)
{
    return std::all_of(gap.begin(), gap.end(),
                       [](char32_t c) { return TermNormalizer::joiners.find(c) != std::u32string_view::npos; });
}

// `same(word, k)`: whether the word is the sought one's k-th.
template <class Same>
bool windowMatches(std::u32string_view text, const QList<TermNormalizer::Word>& words, qsizetype start, qsizetype n,
                   const Same& same)
{
    for (qsizetype k = 0; k < n; ++k) {
        const TermNormalizer::Word& word = words[start + k];
        if (!same(word, k))
            return false;
        if (k > 0) {
            const TermNormalizer::Range before = words[start + k - 1].range;
            if (!onlyJoiners(text.substr(before.end, word.range.start - before.end)))
                return false;
        }
    }
    return true;
}

template <class Same>
QList<TermNormalizer::Range> matchesOf(std::u32string_view text, const QList<TermNormalizer::Word>& words, qsizetype n,
                                       const Same& same)
{
    QList<TermNormalizer::Range> found;
    if (n == 0 || words.size() < n)
        return found;
    for (qsizetype start = 0; start + n <= words.size();) {
        if (same(words[start], 0) && windowMatches(text, words, start, n, same)) {
            found.append({words[start].range.start, words[start + n - 1].range.end});
            start += n;
        } else {
            ++start;
        }
    }
    return found;
}

bool isAscii(std::u32string_view scalars)
{
    return std::all_of(scalars.begin(), scalars.end(), [](char32_t c) { return c < 0x80; });
}

// ASCII text against a composed spelling, without composing it (ASCII is its own composed form).
bool sameAscii(std::u32string_view ascii, const QString& composedSpelling)
{
    if (qsizetype(ascii.size()) != composedSpelling.size())
        return false;
    for (size_t i = 0; i < ascii.size(); ++i)
        if (composedSpelling[qsizetype(i)].unicode() != ascii[i])
            return false;
    return true;
}

} // namespace

QList<TermNormalizer::Word> TermNormalizer::wordRanges(std::u32string_view text)
{
    QList<Word> words;
    qsizetype start = -1;
    ScriptClass previous;
    const auto close = [&](qsizetype end) {
        if (start >= 0)
            words.append({folded(text.substr(start, end - start)), {start, end}});
        start = -1;
    };
    for (qsizetype i = 0; i < qsizetype(text.size()); ++i) {
        const char32_t c = text[i];
        if (!isWordScalar(c)) {
            close(i);
            continue;
        }
        const ScriptClass cls = WordBoundary::scriptClass(c);
        if (start >= 0 && !isMark(c) && (cls != previous || WordBoundary::isUnspaced(cls.script)))
            close(i);
        if (start < 0)
            start = i;
        previous = cls;
    }
    close(qsizetype(text.size()));
    return words;
}

QStringList TermNormalizer::foldedWords(const QString& text)
{
    QStringList out;
    for (Word& word : wordRanges(scalarsOf(text)))
        out.append(std::move(word.folded));
    return out;
}

QList<TermNormalizer::Range> TermNormalizer::matches(std::u32string_view text, const QList<Word>& words,
                                                     const QStringList& termWords)
{
    return matchesOf(text, words, termWords.size(),
                     [&](const Word& word, qsizetype k) { return word.folded == termWords[k]; });
}

bool TermNormalizer::rewrite(std::u32string& text, QList<Word>& words, const QStringList& termWords,
                             const QString& spelling)
{
    const QString exact = composed(
        icu::UnicodeString(reinterpret_cast<const UChar*>(spelling.utf16()), int32_t(spelling.size())));
    return rewrite(text, words, Rule{termWords, {}, scalarsOf(spelling), exact, {}}, nullptr);
}

bool TermNormalizer::rewrite(std::u32string& text, QList<Word>& words, const Rule& rule, Tally* tally)
{
    QList<Range> found;
    if (!tally) {
        found = matches(text, words, rule.words);
    } else {
        // A rule one of whose words the text lacks cannot match; otherwise the scan ends at the
        // last word that could start a match.
        if (std::any_of(rule.ids.cbegin(), rule.ids.cend(), [&](int id) { return tally->counts[id] == 0; }))
            return false;
        const qsizetype n = rule.ids.size();
        const int first = rule.ids.first();
        int left = tally->counts[first];
        for (qsizetype start = 0; left > 0 && start + n <= words.size();) {
            if (words[start].id != first) {
                ++start;
                continue;
            }
            --left;
            if (windowMatches(text, words, start, n,
                              [&](const Word& word, qsizetype k) { return word.id == rule.ids[k]; })) {
                found.append({words[start].range.start, words[start + n - 1].range.end});
                for (qsizetype k = start + 1; k < start + n; ++k)
                    left -= words[k].id == first;
                start += n;
            } else {
                ++start;
            }
        }
    }
    if (found.isEmpty())
        return false;
    bool changed = false;
    // From the last match back, so that the words before each match keep their positions.
    for (auto it = found.crbegin(); it != found.crend(); ++it) {
        const std::u32string_view matched = std::u32string_view(text).substr(it->start, it->end - it->start);
        // ASCII is its own composed form.
        if (isAscii(matched) ? sameAscii(matched, rule.exact) : composed(unicodeOf(matched)) == rule.exact)
            continue;
        text.replace(it->start, it->end - it->start, rule.spelling);
        changed = true;
        // Only the words around the replacement can break differently: the word before and the
        // word after it may now join it (a change of script is a boundary). Their outer edges
        // stay boundaries, since the characters on both sides of them did not change.
        const auto first = std::lower_bound(words.cbegin(), words.cend(), it->start,
                                            [](const Word& w, qsizetype at) { return w.range.start < at; });
        const qsizetype a = first - words.cbegin();
        const qsizetype b = a + rule.words.size() - 1;
        const qsizetype delta = qsizetype(rule.spelling.size()) - (it->end - it->start);
        const qsizetype from = std::max<qsizetype>(a - 1, 0);
        const qsizetype to = std::min<qsizetype>(b + 1, words.size() - 1);
        const qsizetype regionStart = words[from].range.start;
        const qsizetype regionEnd = to > b ? words[to].range.end + delta : qsizetype(text.size());
        QList<Word> again = wordRanges(std::u32string_view(text).substr(regionStart, regionEnd - regionStart));
        for (Word& w : again) {
            w.range.start += regionStart;
            w.range.end += regionStart;
            if (tally) {
                w.id = tally->vocabulary.number(w.folded);
                if (w.id >= 0) {
                    ++tally->counts[w.id];
                    tally->fresh.append(w.id);
                }
            }
        }
        for (qsizetype k = to + 1; k < words.size(); ++k) {
            words[k].range.start += delta;
            words[k].range.end += delta;
        }
        if (tally)
            for (qsizetype k = from; k <= to; ++k)
                if (words[k].id >= 0)
                    --tally->counts[words[k].id];
        words.remove(from, to - from + 1);
        for (qsizetype k = 0; k < again.size(); ++k)
            words.insert(from + k, std::move(again[k]));
    }
    return changed;
}

// The text while a normaliser's rules run: a chain of words, each with the gap that follows it.
// Each word number keeps a chain of its places; keys order the words, so a rule reads only the
// places of its first word. A rewrite whose match stands between gaps (or an edge of the text)
// swaps in the spelling's own words: a gap always breaks words, so the rest breaks as before. A
// match that touches a neighbour with no gap between them (a change of script, or unspaced
// writing) may join it: that rule runs on the flat text, which is broken again around it.
class TermNormalizer::Passage {
public:
    Passage(Tally& tally, qsizetype capacity)
        : m_tally(tally)
        , m_firstSame(tally.vocabulary.size(), -1)
        , m_lastSame(tally.vocabulary.size(), -1)
        , m_unsorted(tally.vocabulary.size(), 0)
    {
        m_nodes.reserve(size_t(capacity));
    }

    // Takes `text` (kept alive here) broken into numbered `words`.
    void load(std::u32string text, const QList<Word>& words)
    {
        const std::u32string_view all = m_buffers.emplace_back(std::move(text));
        m_nodes.clear();
        std::fill(m_firstSame.begin(), m_firstSame.end(), -1);
        std::fill(m_lastSame.begin(), m_lastSame.end(), -1);
        std::fill(m_unsorted.begin(), m_unsorted.end(), 0);
        m_head = words.isEmpty() ? -1 : 0;
        m_lead = all.substr(0, words.isEmpty() ? all.size() : size_t(words.first().range.start));
        for (qsizetype k = 0; k < words.size(); ++k) {
            const Range r = words[k].range;
            const qsizetype gapEnd = k + 1 < words.size() ? words[k + 1].range.start : qsizetype(all.size());
            Node node;
            node.word = all.substr(size_t(r.start), size_t(r.end - r.start));
            node.gap = all.substr(size_t(r.end), size_t(gapEnd - r.end));
            node.id = words[k].id;
            node.prev = int(k) - 1;
            node.next = k + 1 < words.size() ? int(k) + 1 : -1;
            node.key = quint64(k + 1) << kStep;
            m_nodes.push_back(node);
            place(int(k));
        }
    }

    QString text() const
    {
        std::u32string out;
        flatten(out, nullptr);
        return textOf(out);
    }

    // One rule over the passage, keeping the tally; true when the text changed.
    bool apply(const Rule& rule)
    {
        if (std::any_of(rule.ids.cbegin(), rule.ids.cend(), [&](int id) { return m_tally.counts[id] == 0; }))
            return false;
        const qsizetype n = rule.ids.size();
        m_found.clear();
        quint64 lastEnd = 0;
        for (const int start : places(rule.ids.first())) {
            if (m_nodes[start].key <= lastEnd)
                continue;
            int at = start;
            bool whole = true;
            for (qsizetype k = 1; k < n && whole; ++k) {
                whole = onlyJoiners(m_nodes[at].gap);
                at = m_nodes[at].next;
                whole = whole && at >= 0 && m_nodes[at].id == rule.ids[k];
            }
            if (whole) {
                m_found.push_back({start, at});
                lastEnd = m_nodes[at].key;
            }
        }
        // Matches spelled exactly so stay; the others are replaced, in place where gaps surround them.
        m_changes.clear();
        bool inPlace = true;
        for (const auto& [first, last] : m_found) {
            m_matched.clear();
            for (int at = first;; at = m_nodes[at].next) {
                m_matched += m_nodes[at].word;
                if (at == last)
                    break;
                m_matched += m_nodes[at].gap;
            }
            if (isAscii(m_matched) ? sameAscii(m_matched, rule.exact) : composed(unicodeOf(m_matched)) == rule.exact)
                continue;
            m_changes.push_back({first, last});
            const int before = m_nodes[first].prev;
            inPlace = inPlace && (before < 0 || !m_nodes[before].gap.empty()) &&
                (m_nodes[last].next < 0 || !m_nodes[last].gap.empty());
        }
        if (m_changes.empty())
            return false;
        if (!inPlace) {
            std::u32string flat;
            QList<Word> words;
            flatten(flat, &words);
            TermNormalizer::rewrite(flat, words, rule, &m_tally);
            load(std::move(flat), words);
            return true;
        }
        for (const auto& [first, last] : m_changes)
            replace(first, last, rule);
        return true;
    }

private:
    static constexpr int kStep = 24; // the spacing of keys: room for new words between two
    struct Node {
        std::u32string_view word;
        std::u32string_view gap; // up to the next word, or to the end of the text
        int id = -1;
        int prev = -1;
        int next = -1;
        int nextSame = -1; // the next place of the same word number
        quint64 key = 0;
        bool alive = true;
    };

    // Appends a word to its number's chain of places.
    void place(int at)
    {
        const int id = m_nodes[at].id;
        if (id < 0)
            return;
        if (m_lastSame[id] < 0)
            m_firstSame[id] = at;
        else
            m_nodes[m_lastSame[id]].nextSame = at;
        m_lastSame[id] = at;
        m_nodes[at].nextSame = -1;
    }

    // The living places of a word number, in text order.
    const std::vector<int>& places(int id)
    {
        m_places.clear();
        for (int at = m_firstSame[id]; at >= 0; at = m_nodes[at].nextSame)
            if (m_nodes[at].alive)
                m_places.push_back(at);
        if (m_unsorted[id]) {
            std::sort(m_places.begin(), m_places.end(), [&](int a, int b) { return m_nodes[a].key < m_nodes[b].key; });
            m_unsorted[id] = 0;
        }
        // The chain again, living and in order.
        m_firstSame[id] = m_lastSame[id] = -1;
        for (const int at : m_places)
            place(at);
        return m_places;
    }

    std::u32string_view joined(std::initializer_list<std::u32string_view> parts)
    {
        std::u32string& out = m_buffers.emplace_back();
        for (const std::u32string_view part : parts)
            out += part;
        return out;
    }

    void renumber()
    {
        quint64 k = 0;
        for (int at = m_head; at >= 0; at = m_nodes[at].next)
            m_nodes[at].key = ++k << kStep;
    }

    // Replaces the words `first` to `last` by the rule's spelling.
    void replace(int first, int last, const Rule& rule)
    {
        const int before = m_nodes[first].prev;
        const int after = m_nodes[last].next;
        const std::u32string_view trailing = m_nodes[last].gap;
        for (int at = first;; at = m_nodes[at].next) {
            m_nodes[at].alive = false;
            if (m_nodes[at].id >= 0)
                --m_tally.counts[m_nodes[at].id];
            if (at == last)
                break;
        }
        const std::u32string_view spelling = rule.spelling;
        std::u32string_view& gapBefore = before >= 0 ? m_nodes[before].gap : m_lead;
        const QList<Word>& words = rule.spellingWords;
        if (words.isEmpty()) {
            gapBefore = joined({gapBefore, spelling, trailing});
            link(before, after);
            return;
        }
        if (words.first().range.start > 0)
            gapBefore = joined({gapBefore, spelling.substr(0, size_t(words.first().range.start))});
        const qsizetype count = words.size();
        quint64 low = before >= 0 ? m_nodes[before].key : 0;
        quint64 high = after >= 0 ? m_nodes[after].key : low + (quint64(count + 1) << kStep);
        if (high - low <= quint64(count)) {
            renumber();
            low = before >= 0 ? m_nodes[before].key : 0;
            high = after >= 0 ? m_nodes[after].key : low + (quint64(count + 1) << kStep);
        }
        int previous = before;
        for (qsizetype k = 0; k < count; ++k) {
            const Range r = words[k].range;
            Node node;
            node.word = spelling.substr(size_t(r.start), size_t(r.end - r.start));
            if (k + 1 < count)
                node.gap = spelling.substr(size_t(r.end), size_t(words[k + 1].range.start - r.end));
            else if (r.end < qsizetype(spelling.size()))
                node.gap = joined({spelling.substr(size_t(r.end)), trailing});
            else
                node.gap = trailing;
            node.id = words[k].id;
            node.key = low + (high - low) * quint64(k + 1) / quint64(count + 1);
            const int at = int(m_nodes.size());
            m_nodes.push_back(node);
            link(previous, at);
            previous = at;
            if (node.id >= 0) {
                ++m_tally.counts[node.id];
                m_tally.fresh.append(node.id);
                place(at);
                m_unsorted[node.id] = 1;
            }
        }
        link(previous, after);
    }

    void link(int a, int b)
    {
        if (a >= 0)
            m_nodes[a].next = b;
        else
            m_head = b;
        if (b >= 0)
            m_nodes[b].prev = a;
    }

    // The text, and with `words` its words with their numbers.
    void flatten(std::u32string& out, QList<Word>* words) const
    {
        out = m_lead;
        for (int at = m_head; at >= 0; at = m_nodes[at].next) {
            const qsizetype start = qsizetype(out.size());
            out += m_nodes[at].word;
            if (words)
                words->append({QString(), {start, qsizetype(out.size())}, m_nodes[at].id});
            out += m_nodes[at].gap;
        }
    }

    Tally& m_tally;
    std::deque<std::u32string> m_buffers; // every text a word or gap points into
    std::u32string_view m_lead; // before the first word
    std::vector<Node> m_nodes;
    int m_head = -1;
    std::vector<int> m_firstSame, m_lastSame; // by word number
    std::vector<char> m_unsorted; // by word number: a place was added out of order
    std::vector<int> m_places;
    std::vector<std::pair<int, int>> m_found, m_changes;
    std::u32string m_matched;
};

TermNormalizer::TermNormalizer(const QList<Entry>& entries)
{
    for (const Entry& entry : entries) {
        if (!entry.active || entry.listenOnly)
            continue;
        const std::u32string spelling = scalarsOf(entry.term);
        const QString exact = composed(
            icu::UnicodeString(reinterpret_cast<const UChar*>(entry.term.utf16()), int32_t(entry.term.size())));
        const auto add = [&](const QString& form) {
            QStringList words = foldedWords(form);
            if (words.isEmpty())
                return;
            QList<int> ids;
            for (const QString& word : words)
                ids.append(m_vocabulary.add(word));
            m_byFirstWord.resize(m_vocabulary.size());
            m_byFirstWord[ids.first()].append(m_rules.size());
            m_rules.append({std::move(words), std::move(ids), spelling, exact, {}});
        };
        for (const QString& form : entry.heardAs)
            add(form);
        add(entry.term);
    }
    for (Rule& rule : m_rules) {
        rule.spellingWords = wordRanges(rule.spelling);
        for (Word& word : rule.spellingWords)
            word.id = m_vocabulary.number(word.folded);
    }
}

QString TermNormalizer::apply(const QString& text) const
{
    if (text.isEmpty() || m_rules.isEmpty())
        return text;
    std::u32string scalars = scalarsOf(text);
    QList<Word> words = wordRanges(scalars);
    Tally tally{m_vocabulary, std::vector<int>(m_vocabulary.size()), {}};
    // A rule can only match where its first word stands. The text's words (and those a rewrite
    // brings in) name the rules worth trying; they run in dictionary order as if all were tried.
    // A word names its rules once: the first time it names those after `after`, and any later
    // time only rules that are due already.
    // The due rules wait in a heap, smallest index first, so a take never walks the whole dictionary.
    std::vector<char> seen(m_vocabulary.size());
    std::vector<char> due(m_rules.size());
    std::vector<qsizetype> waiting;
    const auto admit = [&](int id, qsizetype after) {
        if (seen[id])
            return;
        seen[id] = 1;
        for (const qsizetype index : m_byFirstWord[id])
            if (index > after && !due[index]) {
                due[index] = 1;
                waiting.push_back(index);
                std::push_heap(waiting.begin(), waiting.end(), std::greater<>());
            }
    };
    for (Word& word : words) {
        word.id = m_vocabulary.number(word.folded);
        if (word.id >= 0) {
            ++tally.counts[word.id];
            admit(word.id, -1);
        }
    }
    Passage passage(tally, 2 * words.size() + 16);
    passage.load(std::move(scalars), words);
    bool changed = false;
    while (!waiting.empty()) {
        std::pop_heap(waiting.begin(), waiting.end(), std::greater<>());
        const qsizetype index = waiting.back();
        waiting.pop_back();
        tally.fresh.clear();
        if (passage.apply(m_rules[index])) {
            changed = true;
            for (const int id : std::as_const(tally.fresh))
                admit(id, index);
        }
    }
    return changed ? passage.text() : text;
}

QString TermNormalizer::normalize(const QString& text, const QList<Entry>& entries)
{
    if (text.isEmpty() || entries.isEmpty())
        return text;
    return TermNormalizer(entries).apply(text);
}

} // namespace vq
