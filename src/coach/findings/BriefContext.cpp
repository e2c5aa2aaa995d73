// How much of the sentence around a finding its brief shows: widening a short before and after
// with the surrounding words, and shortening the context of a made brief.
#include "coach/findings/Brief.h"

#include "core/LocaleText.h"
#include "core/WordCount.h"

#include <algorithm>

namespace vq {

using TextPieces::Character;

namespace {

const QString kEllipsis = QStringLiteral("\u2026");

// A sentence ends right after a hard stop, and after a soft stop followed by whitespace or the
// end of the text.
bool isHardStop(char32_t c) { return c == 0x3002 || c == 0xFF01 || c == 0xFF1F || c == U'\n'; }
bool isSoftStop(char32_t c) { return c == U'.' || c == U'!' || c == U'?'; }

class Sentences {
public:
    explicit Sentences(const QString& text) : m_text(text), m_chars(TextPieces::characters(text)) { }

    // Whether a sentence ends right after the character `index` (whose end is the position).
    bool endsAfter(std::size_t index) const
    {
        const char32_t c = m_chars[index].first;
        if (isHardStop(c))
            return true;
        return isSoftStop(c) && (index + 1 == m_chars.size() || m_chars[index + 1].isWhitespace());
    }
    // The index of the character that ends at `position`, or nothing at the start.
    std::optional<std::size_t> endingAt(qsizetype position) const
    {
        for (std::size_t i = 0; i < m_chars.size(); ++i)
            if (m_chars[i].range.end == position)
                return i;
        return std::nullopt;
    }
    qsizetype start(qsizetype position) const
    {
        std::optional<std::size_t> i = endingAt(position);
        for (; i; i = *i == 0 ? std::nullopt : std::optional(*i - 1))
            if (endsAfter(*i))
                return m_chars[*i].range.end;
        return 0;
    }
    bool endsAt(qsizetype position) const
    {
        const std::optional<std::size_t> i = endingAt(position);
        return i && endsAfter(*i);
    }
    qsizetype end(qsizetype position) const
    {
        for (std::size_t i = 0; i < m_chars.size(); ++i)
            if (m_chars[i].range.start >= position && endsAfter(i))
                return m_chars[i].range.end;
        return m_text.size();
    }
    // Within [from, to): whitespace separates units; an unspaced-script character is one.
    QList<TextRange> units(qsizetype from, qsizetype to) const
    {
        QList<TextRange> list;
        bool open = false;
        for (const Character& c : m_chars) {
            if (c.range.start < from || c.range.end > to)
                continue;
            if (c.isWhitespace()) {
                open = false;
            } else if (c.isUnspaced()) {
                list.append(c.range);
                open = false;
            } else if (open) {
                list.last().end = c.range.end;
            } else {
                list.append(c.range);
                open = true;
            }
        }
        return list;
    }

private:
    const QString& m_text;
    std::vector<Character> m_chars;
};

// The words a unit costs: none without a letter or number.
int cost(const QString& unit) { return TextPieces::hasWords(unit) ? WordCount::words(unit) : 0; }

// Runs of non-whitespace characters with a letter or number in them.
QList<TextRange> chunks(const QString& text)
{
    QList<TextRange> list;
    const std::vector<Character> chars = TextPieces::characters(text);
    for (const auto& [from, to] : TextPieces::spacedRuns(chars)) {
        if (std::any_of(chars.begin() + long(from), chars.begin() + long(to),
                        [](const Character& c) { return c.isLetterOrNumber(); }))
            list.append(TextPieces::span(chars, {from, to}));
    }
    return list;
}

QString cutLead(const QString& text, int keep)
{
    const QList<TextRange> c = chunks(text);
    if (c.size() < keep + 2)
        return text;
    return keep == 0 ? kEllipsis : kEllipsis + text.mid(c[c.size() - keep].start);
}

QString cutTail(const QString& text, int keep)
{
    const QList<TextRange> c = chunks(text);
    if (c.size() < keep + 2)
        return text;
    return keep == 0 ? kEllipsis : text.left(c[keep - 1].end) + kEllipsis;
}

} // namespace

Brief::Texts Brief::widened(const QString& before, const QString& after, const std::optional<QString>& text)
{
    const int n = WordCount::words(before);
    if (n >= 5 || !text || text->trimmed().isEmpty())
        return {before, after};
    const auto match = LocaleText::findIgnoringCaseAndAccents(*text, before);
    if (!match)
        return {before, after};
    int budget = 5 - n;
    const Sentences sentences(*text);
    const qsizetype s = sentences.start(match->first);
    const qsizetype e = sentences.endsAt(match->second) ? match->second : sentences.end(match->second);

    qsizetype leadStart = match->first;
    const QList<TextRange> leading = sentences.units(s, match->first);
    for (auto unit = leading.rbegin(); unit != leading.rend() && budget > 0; ++unit) {
        leadStart = unit->start;
        budget -= cost(unit->of(*text));
    }
    qsizetype tailEnd = match->second;
    for (const TextRange& unit : sentences.units(match->second, e)) {
        if (budget <= 0)
            break;
        tailEnd = unit.end;
        budget -= cost(unit.of(*text));
    }
    const QString lead = text->mid(leadStart, match->first - leadStart);
    const QString tail = text->mid(match->second, tailEnd - match->second);
    return {lead + before + tail, lead + after + tail};
}

Brief Brief::shortened(int maxContextWords) const
{
    const int k = std::max(0, maxContextWords);
    Brief cut = *this;
    if (auto* in = std::get_if<Inline>(&cut.form)) {
        in->lead = cutLead(in->lead, k);
        in->tail = cutTail(in->tail, k);
    } else if (auto* insert = std::get_if<Insert>(&cut.form)) {
        QList<Run>& runs = insert->runs;
        if (runs.size() >= 2 && runs.first().mark == Run::Mark::kept)
            runs.first().text = cutLead(runs.first().text, k);
        if (runs.size() >= 2 && runs.last().mark == Run::Mark::kept)
            runs.last().text = cutTail(runs.last().text, k);
    }
    return cut;
}

} // namespace vq
