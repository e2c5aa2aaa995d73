/*
 * Turns one answer of the accessibility layer into a typing context, and counts selected words by
 * a separate read. capture() asks for the focus and hands it to captureOf(), which gathers the app
 * name, window title and field value, cuts the text around the caret and passes the gathered text
 * to extractTerms(). That function finds candidates with a shared regular expression, then keeps
 * those that isDistinctive() accepts and looksLikeSecret() does not. Selections and regex matches
 * are in UTF-16 units, while the length limits on context text count user-perceived characters.
 */
#include "delivery/ContextSnapshot.h"

#include "core/Characters.h"
#include "core/WordCount.h"

#include <QSet>

#include <unicode/regex.h>
#include <unicode/uchar.h>

#include <memory>

namespace vq::ContextSnapshot {

namespace {

// A run of 2 to 64 letters, marks, digits and the joiners "._/-", starting with a letter or digit
// and ending with a letter, mark or digit; scripts written without spaces never form terms.
const char16_t* const kTermPattern =
    u"[[\\p{L}\\p{N}]--[\\p{Han}\\p{Hiragana}\\p{Katakana}\\p{Thai}\\p{Lao}\\p{Khmer}\\p{Myanmar}]]"
    u"(?:[[\\p{L}\\p{M}\\p{N}]--[\\p{Han}\\p{Hiragana}\\p{Katakana}\\p{Thai}\\p{Lao}\\p{Khmer}\\p{Myanmar}]]|[._/"
    u"-]){0,62}"
    u"[[\\p{L}\\p{M}\\p{N}]--[\\p{Han}\\p{Hiragana}\\p{Katakana}\\p{Thai}\\p{Lao}\\p{Khmer}\\p{Myanmar}]]";

// Compiled once; matchers are made per call (a pattern is safe to share between threads).
const icu::RegexPattern* termPattern()
{
    // A failed compilation is remembered as null for the life of the process, and extractTerms()
    // then returns no terms.
    static const std::unique_ptr<icu::RegexPattern> pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError;
        std::unique_ptr<icu::RegexPattern> p(
            icu::RegexPattern::compile(icu::UnicodeString(kTermPattern), 0, parseError, status));
        return U_SUCCESS(status) ? std::move(p) : nullptr;
    }();
    return pattern.get();
}

bool hasLetter(const QString& word)
{
    // Testing whole scalars rather than QChars lets letters outside the basic plane count.
    const QList<uint> scalars = word.toUcs4();
    return std::any_of(scalars.begin(), scalars.end(), [](uint s) { return u_isUAlphabetic(UChar32(s)); });
}

bool hasDigit(const QString& word)
{
    const QList<uint> scalars = word.toUcs4();
    return std::any_of(scalars.begin(), scalars.end(), [](uint s) { return u_isdigit(UChar32(s)); });
}

// Prefixes of access keys and tokens of well-known services.
const char* const kKeyPrefixes[] = {"sk-",   "sk_",   "pk_live_", "pk_test_", "rk_live_",    "rk_test_", "ghp_",
                                    "gho_",  "ghu_",  "ghs_",     "ghr_",     "github_pat_", "glpat-",   "xoxa-",
                                    "xoxb-", "xoxp-", "xoxr-",    "xoxs-",    "AKIA",        "ASIA",     "AIza",
                                    "hf_",   "npm_",  "shpat_",   "dop_v1_",  "SG."};
// Below this length a prefix match is an ordinary word ("sk-learn" is not a key).
constexpr qsizetype kShortestKey = 16;

} // namespace

bool looksLikeSecret(const QString& word)
{
    if (word.size() >= kShortestKey) {
        if (word.startsWith(QLatin1String("eyJ")))
            return true;
        for (const char* prefix : kKeyPrefixes) {
            if (word.startsWith(QLatin1String(prefix)))
                return true;
        }
    }
    // Runs of letters and digits between the joiners: a long one that mixes both often (or a
    // very long one, such as a hash) is a key, not a name.
    qsizetype runLength = 0;
    // Changes between letter and digit within the current run; "a1b2" has 3.
    int switches = 0;
    bool letters = false;
    bool digits = false;
    int previous = 0; // 1 letter, 2 digit
    auto endRun = [&]() -> bool {
        // Both kinds must occur, however long the run. "a1b2c3d4e5f6g7h8" has length 16 and 15
        // switches, so it is a secret; "Q3-report-2024" splits into runs of 2, 6 and 4, and none
        // qualifies.
        const bool secret = letters && digits && ((runLength >= 16 && switches >= 4) || runLength >= 32);
        runLength = 0;
        switches = 0;
        letters = digits = false;
        previous = 0;
        return secret;
    };
    for (const QChar c : word) {
        const int kind = c.isDigit() ? 2 : c.isLetter() ? 1 : 0;
        if (kind == 0) {
            if (endRun())
                return true;
            continue;
        }
        ++runLength;
        letters = letters || kind == 1;
        digits = digits || kind == 2;
        // previous is 0 at the start of a run, so its first character is not counted as a switch.
        if (previous != 0 && previous != kind)
            ++switches;
        previous = kind;
    }
    // No joiner follows the last run, so it is judged here.
    return endRun();
}

bool isDistinctive(const QString& word)
{
    const qsizetype length = Characters::count(word);
    if (length < shortestTerm || length > longestTerm)
        return false;
    // A joiner is enough as long as there is a letter: "notes.txt" passes, "2024-05" does not.
    if (word.contains(u'-') || word.contains(u'_') || word.contains(u'.') || word.contains(u'/'))
        return hasLetter(word);
    if (hasDigit(word) && hasLetter(word))
        return true;
    const QList<uint> scalars = word.toUcs4();
    // The first scalar is skipped because a leading capital alone marks an ordinary word: "Hello"
    // fails, "iPhone" and "NASA" pass. The min keeps the start inside an empty list.
    return std::any_of(scalars.begin() + std::min<qsizetype>(1, scalars.size()), scalars.end(),
                       [](uint s) { return u_isUUppercase(UChar32(s)); });
}

QStringList extractTerms(const QString& text)
{
    QStringList terms;
    const icu::RegexPattern* pattern = termPattern();
    if (text.isEmpty() || !pattern)
        return terms;
    // This constructor borrows the buffer of `text` instead of copying it, and the matcher in turn
    // refers to `input`; both must outlive the matcher, which the order of declaration ensures for
    // `input`.
    const icu::UnicodeString input(false, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(input, status));
    if (U_FAILURE(status))
        return terms;
    QSet<QString> seen;
    // The limit counts kept terms, not matches, and is tested first so that no further search runs
    // once the list is full.
    while (terms.size() < maxTerms && matcher->find(status) && U_SUCCESS(status)) {
        const int32_t start = matcher->start(status);
        const int32_t end = matcher->end(status);
        if (U_FAILURE(status))
            break;
        // ICU offsets are UTF-16 units, as QString positions are, so they need no conversion.
        const QString word = text.mid(start, end - start);
        // Rejected words are not recorded in `seen`: an ordinary "hello" does not block a later
        // "HELLO".
        if (!isDistinctive(word) || looksLikeSecret(word))
            continue;
        // Duplicates are compared without case and the first spelling wins: "GitHub" followed by
        // "GITHUB" keeps "GitHub".
        const QString folded = word.toLower();
        if (seen.contains(folded))
            continue;
        seen.insert(folded);
        terms << word;
    }
    return terms;
}

std::optional<std::pair<QString, QString>> caretSplit(const QString& value,
                                                      const std::optional<Accessibility::Range>& selection)
{
    if (!selection || selection->location < 0 || selection->length < 0 ||
        selection->location + selection->length > value.size())
        return std::nullopt;
    // In "a😀b" a caret at 2 falls inside the surrogate pair, so both boundaries move back to 1 and
    // the parts are "a" and "😀b".
    const qsizetype start = Characters::startOf(value, selection->location);
    const qsizetype end = Characters::startOf(value, selection->location + selection->length);
    return std::pair{value.left(start), value.mid(std::max(start, end))};
}

Capture captureOf(const std::optional<Accessibility::Focus>& focus, const std::optional<QString>& appName)
{
    Capture capture;
    QStringList parts;
    if (appName)
        parts << *appName;
    if (focus) {
        // The identity is recorded even when the element's text may not be read.
        capture.focusedElement = focus->identity;
        if (focus->windowTitle)
            parts << *focus->windowTitle;
        // Only an ordinary text element has its text read; a field that shows only its
        // placeholder has none.
        const bool readable = focus->kind == Accessibility::Kind::text && focus->value &&
            !(focus->placeholder && *focus->placeholder == *focus->value);
        if (readable) {
            capture.fieldValue = Characters::first(*focus->value, fieldValueLength);
            parts << *capture.fieldValue;
            // The split works on the whole value, since the selection's offsets refer to it; a
            // caret beyond the part kept in fieldValue still gets its surrounding text.
            if (const auto split = caretSplit(*focus->value, focus->selection)) {
                // Each side keeps the characters nearest the caret: the end of what precedes it
                // and the beginning of what follows.
                capture.beforeCursor = Characters::last(split->first, beforeCursorLength);
                capture.afterCursor = Characters::first(split->second, afterCursorLength);
            }
        }
    }
    // A term cannot contain a line break, so none can span two parts. The app name and title come
    // first and so take their places before the field's text reaches the limit on terms.
    capture.terms = extractTerms(parts.join(QLatin1Char('\n')));
    return capture;
}

// The name and token are taken by value so that they live in the coroutine frame across the wait;
// `accessibility` is a reference and must outlive the task.
QCoro::Task<Capture> capture(Accessibility& accessibility, std::optional<QString> appName,
                             std::optional<qint64> frontPid, CancelToken token)
{
    Accessibility::Request request;
    request.value = true;
    request.placeholder = true;
    request.selection = true;
    request.windowTitle = true;
    request.longestValue = longestRead;
    request.frontPid = frontPid;
    const std::optional<Accessibility::Focus> focus = co_await accessibility.focused(request, std::move(token));
    co_return captureOf(focus, appName);
}

QCoro::Task<int> selectedWordCount(Accessibility& accessibility, std::optional<qint64> frontPid, CancelToken token)
{
    Accessibility::Request request;
    request.selectedText = true;
    request.longestValue = longestRead;
    request.frontPid = frontPid;
    const std::optional<Accessibility::Focus> focus = co_await accessibility.focused(request, std::move(token));
    if (!focus || focus->kind != Accessibility::Kind::text || !focus->selectedText)
        co_return 0;
    // Only the beginning of a very long selection is counted, up to selectedTextLength characters.
    co_return WordCount::words(Characters::first(*focus->selectedText, selectedTextLength));
}

} // namespace vq::ContextSnapshot
