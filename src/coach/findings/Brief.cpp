/*
 * Reduces a before and after text to the shortest form that still shows the change. Brief::make
 * first asks Insertion::runs whether words were merely added, and only then takes the word-level
 * edit from TipEdit and picks a form by its length, its context and the hint. LetterEdit::between
 * serves as a test there: it lets a one-word change without context stay inline. The functions
 * keep no state, and an empty optional means that the form does not fit, so the caller tries the
 * next one.
 */
#include "coach/findings/Brief.h"

#include "coach/findings/TipEdit.h"

#include <algorithm>

namespace vq {

using TextPieces::Character;

// ---- LetterEdit

std::optional<LetterEdit> LetterEdit::between(const QString& a, const QString& b)
{
    // Strips the common start and then the common end; what is left in the middle is the change.
    // For "runing" and "running" the start is "run" (p = 3), the end is "ing" (s = 3), and the
    // middle is nothing against "n", so added is "n".
    if (a == b)
        return std::nullopt;
    const std::vector<Character> ca = TextPieces::characters(a);
    const std::vector<Character> cb = TextPieces::characters(b);
    const auto spaced = [](const std::vector<Character>& chars) {
        return std::any_of(chars.begin(), chars.end(), [](const Character& c) { return c.isWhitespace(); });
    };
    if (spaced(ca) || spaced(cb))
        return std::nullopt;
    const auto same = [&](std::size_t i, std::size_t j) { return ca[i].range.of(a) == cb[j].range.of(b); };
    const std::size_t shorter = std::min(ca.size(), cb.size());
    std::size_t p = 0;
    while (p < shorter && same(p, p))
        ++p;
    std::size_t s = 0;
    // The end may not reach into the characters already counted in p. For "runing" and "running"
    // it would otherwise take the first n a second time, and the unsigned removedCount, 6 - 4 - 3,
    // would wrap around.
    while (s < shorter - p && same(ca.size() - 1 - s, cb.size() - 1 - s))
        ++s;
    const auto slice = [](const QString& text, const std::vector<Character>& chars, std::size_t from, std::size_t to) {
        // An empty slice can start at the end of chars, or have to equal to 0, so it must return
        // before either index is used.
        if (from >= to)
            return QString();
        return text.mid(chars[from].range.start, chars[to - 1].range.end - chars[from].range.start);
    };
    const std::size_t removedCount = ca.size() - s - p;
    const std::size_t addedCount = cb.size() - s - p;
    // Exactly one side may have changed letters: a replacement such as "cat" to "cut" has one on
    // both sides and is refused.
    if ((removedCount == 0) == (addedCount == 0) || std::max(removedCount, addedCount) > 3 || p + s < 3)
        return std::nullopt;
    for (std::size_t i = p; i < ca.size() - s; ++i)
        if (!ca[i].isLetter())
            return std::nullopt;
    for (std::size_t i = p; i < cb.size() - s; ++i)
        if (!cb[i].isLetter())
            return std::nullopt;
    return LetterEdit{slice(a, ca, 0, p), slice(a, ca, p, ca.size() - s), slice(b, cb, p, cb.size() - s),
                      slice(a, ca, ca.size() - s, ca.size())};
}

// ---- Insertion

QList<Insertion::Word> Insertion::words(const QString& text)
{
    QList<Word> list;
    const std::vector<Character> chars = TextPieces::characters(text);
    std::size_t i = 0;
    while (i < chars.size()) {
        if (chars[i].isUnspaced()) {
            list.append({chars[i].range, chars[i].range.of(text)});
            ++i;
        } else if (chars[i].isLetterOrNumber()) {
            std::size_t to = i;
            // An unspaced-script character ends the run even though it may count as a letter, so
            // that the outer loop can list it as a word by itself.
            while (to < chars.size() && chars[to].isLetterOrNumber() && !chars[to].isUnspaced())
                ++to;
            const TextRange range{chars[i].range.start, chars[to - 1].range.end};
            // The range keeps the place in the original text while the key is lower case, so "The"
            // and "the" pair up.
            list.append({range, range.of(text).toLower()});
            i = to;
        } else {
            ++i;
        }
    }
    return list;
}

namespace {

using Mark = Brief::Run::Mark;

// Appends text to the runs, joining it to the last run of the same mark.
void appendRun(QList<Brief::Run>& runs, const QString& text, Mark mark)
{
    if (text.isEmpty())
        return;
    // Together with skipping empty text, this keeps neighbouring runs different in mark, which the
    // joining at the end of Insertion::runs relies on.
    if (!runs.isEmpty() && runs.last().mark == mark)
        runs.last().text += text;
    else
        runs.append({text, mark});
}

bool onlyWhitespace(const QString& text)
{
    const std::vector<Character> chars = TextPieces::characters(text);
    return std::all_of(chars.begin(), chars.end(), [](const Character& c) { return c.isWhitespace(); });
}

} // namespace

std::optional<QList<Brief::Run>> Insertion::runs(const QString& before, const QString& after)
{
    const QList<Word> b = words(before);
    const QList<Word> a = words(after);
    // An empty before has no word to anchor an insertion. The sizes are signed, so an after with
    // fewer words gives a negative difference and is refused too.
    if (b.isEmpty() || a.size() - b.size() < 1 || a.size() - b.size() > 2)
        return std::nullopt;

    // Each word of before pairs with the next word of after that has its key.
    QList<qsizetype> partners;
    qsizetype j = 0;
    for (const Word& word : b) {
        while (j < a.size() && a[j].key != word.key)
            ++j;
        if (j == a.size())
            return std::nullopt;
        partners.append(j++);
    }
    QList<TextRange> inserted;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!partners.contains(i))
            inserted.append(a[i].range);

    // Between paired words, after may differ from before only by the inserted words and added
    // punctuation.
    QList<TextRange> punctuation;
    const std::vector<Character> beforeChars = TextPieces::characters(before);
    const std::vector<Character> afterChars = TextPieces::characters(after);
    // There is one gap more than there are words: before the first, between neighbours and after
    // the last. The gap in after can hold inserted words, which are stepped over below.
    for (qsizetype k = 0; k <= b.size(); ++k) {
        const TextRange beforeGap{k == 0 ? 0 : b[k - 1].range.end, k == b.size() ? before.size() : b[k].range.start};
        const TextRange afterGap{k == 0 ? 0 : a[partners[k - 1]].range.end,
                                 k == b.size() ? after.size() : a[partners[k]].range.start};
        // The non-space characters of the gap in before must all turn up in the same order in
        // after; extra ones count as added punctuation. "Yes, go" to "Yes please go" fails because
        // the comma is gone. Differences in whitespace are ignored.
        QStringList expected;
        for (const Character& c : beforeChars)
            if (c.range.start >= beforeGap.start && c.range.end <= beforeGap.end && !c.isWhitespace())
                expected.append(c.range.of(before));
        qsizetype next = 0;
        // End of the inserted word being stepped over, so that its remaining characters are not
        // taken for punctuation.
        qsizetype skipUntil = -1;
        for (const Character& c : afterChars) {
            if (c.range.start < afterGap.start || c.range.end > afterGap.end || c.range.start < skipUntil)
                continue;
            const auto word = std::find_if(inserted.begin(), inserted.end(),
                                           [&](const TextRange& r) { return r.start == c.range.start; });
            if (word != inserted.end()) {
                skipUntil = word->end;
                continue;
            }
            if (c.isWhitespace())
                continue;
            if (next < expected.size() && expected[next] == c.range.of(after))
                ++next;
            else
                punctuation.append(c.range);
        }
        if (next < expected.size())
            return std::nullopt;
    }

    struct Piece {
        TextRange range;
        Mark mark;
    };
    QList<Piece> pieces;
    for (const TextRange& r : inserted)
        pieces.append({r, Mark::added});
    for (const TextRange& r : punctuation)
        pieces.append({r, Mark::punctuation});
    // Words and punctuation were gathered in separate lists, but the walk below copies the kept
    // text between one piece and the next and needs them in text order.
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& x, const Piece& y) { return x.range.start < y.range.start; });
    QList<Brief::Run> marked;
    qsizetype p = 0;
    for (const Piece& piece : pieces) {
        appendRun(marked, after.mid(p, piece.range.start - p), Mark::kept);
        appendRun(marked, piece.range.of(after), piece.mark);
        p = piece.range.end;
    }
    appendRun(marked, after.mid(p), Mark::kept);

    // Inserted words apart only by whitespace or punctuation become one added run.
    QList<Brief::Run> joined;
    for (const Brief::Run& run : marked) {
        const qsizetype n = joined.size();
        if (run.mark == Mark::added && n >= 2 && joined[n - 2].mark == Mark::added &&
            (joined[n - 1].mark == Mark::punctuation ||
             (joined[n - 1].mark == Mark::kept && onlyWhitespace(joined[n - 1].text)))) {
            const QString text = joined[n - 2].text + joined[n - 1].text + run.text;
            joined.resize(n - 2);
            joined.append({text, Mark::added});
        } else {
            joined.append(run);
        }
    }
    return joined;
}

// ---- Brief

QString Brief::formName() const
{
    // Indexed by the variant's position, so the order must match the alternatives of form: Inline,
    // Say, Drop, Insert, Swap.
    static const char* const names[] = {"inline", "say", "drop", "insert", "swap"};
    return QLatin1String(names[form.index()]);
}

Brief Brief::make(const QString& before, const QString& after, std::optional<BriefForm> hint)
{
    // An insertion wins over any hint.
    if (std::optional<QList<Run>> runs = Insertion::runs(before, after))
        return {Insert{std::move(*runs)}};
    const std::optional<TipEdit> edit = TipEdit::between(before, after);
    if (!edit)
        return {Swap{before, after}};
    const QString lead = before.left(edit->span.start);
    const QString struck = edit->span.of(before);
    const QString tail = before.mid(edit->span.end);
    const QString& fix = edit->replacement;
    const Inline inlined{lead, struck, fix, tail};

    const qsizetype struckWords = TipEdit::tokens(struck).size();
    const bool context = TextPieces::hasWords(lead) || TextPieces::hasWords(tail);
    // A short change stays inline whatever the hint. Without words around it, it must also be a
    // letter edit, since a wholly different word would read better as a swap.
    if (struckWords >= 1 && struckWords <= 2 && TipEdit::tokens(fix).size() <= 2 &&
        (context || LetterEdit::between(struck, fix)))
        return {inlined};
    if (!context)
        return {Swap{before, after}};
    if (hint == BriefForm::swap)
        return {Swap{before, after}};
    // From here the change is long or has nothing struck, and has context. Without a hint, or with
    // one other than say or swap, it stays inline.
    if (hint != BriefForm::say)
        return {inlined};
    // A pure deletion leaves nothing to say, so the struck words are shown instead.
    if (fix.isEmpty())
        return {Drop{struck}};
    // The fix with up to two words of after before it.
    qsizetype start = edit->fix.start;
    QList<TextRange> ahead;
    for (const TipEdit::Token& t : TipEdit::tokens(after))
        if (t.range.end <= edit->fix.start)
            ahead.append(t.range);
    // With three words ahead, index 3 - 2 = 1 starts at the second, giving two words of lead-in.
    // With one word ahead the signed -1 is raised to 0, so that word alone leads.
    if (!ahead.isEmpty())
        start = ahead[std::max<qsizetype>(0, ahead.size() - 2)].start;
    return {Say{TextPieces::trimmedOfPunctuation(after.mid(start, edit->fix.end - start))}};
}

} // namespace vq
