/*
 * Cuts, counts and aligns text on the boundaries that ICU's character iterator reports. Each
 * function wraps its view in a short-lived Iterator, and the Iterators of one thread all drive the
 * same ICU object, so a second one made while the first is in use would take its text away. Where
 * ICU gives no iterator, boundaries, first and last count UTF-16 units instead.
 */
#include "core/Characters.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <memory>

namespace vq::Characters {

namespace {

// A character iterator over `text`, without copying it. Made once per thread: making one loads
// ICU's rules.
class Iterator {
public:
    explicit Iterator(QStringView text)
    {
        thread_local std::unique_ptr<icu::BreakIterator> prototype = [] {
            UErrorCode status = U_ZERO_ERROR;
            std::unique_ptr<icu::BreakIterator> it(
                icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
            return U_SUCCESS(status) ? std::move(it) : nullptr;
        }();
        if (!prototype)
            return;
        UErrorCode status = U_ZERO_ERROR;
        // Reads the view's own storage, so the text must outlive this Iterator.
        m_text = utext_openUChars(nullptr, reinterpret_cast<const UChar*>(text.utf16()), text.size(), &status);
        if (U_FAILURE(status))
            return;
        m_it = prototype.get();
        m_it->setText(m_text, status);
        if (U_FAILURE(status))
            m_it = nullptr;
    }
    ~Iterator()
    {
        if (m_text)
            utext_close(m_text);
    }
    Iterator(const Iterator&) = delete;
    Iterator& operator=(const Iterator&) = delete;

    icu::BreakIterator* operator->() const { return m_it; }
    explicit operator bool() const { return m_it != nullptr; }

private:
    UText* m_text = nullptr;
    icu::BreakIterator* m_it = nullptr;
};

} // namespace

std::vector<qsizetype> boundaries(QStringView text)
{
    std::vector<qsizetype> result{0};
    Iterator it(text);
    if (!it) {
        for (qsizetype i = 1; i <= text.size(); ++i)
            result.push_back(i);
        return result;
    }
    it->first();
    for (int32_t b = it->next(); b != icu::BreakIterator::DONE; b = it->next())
        result.push_back(b);
    return result;
}

qsizetype count(QStringView text) { return qsizetype(boundaries(text).size()) - 1; }

QString first(QStringView text, qsizetype n)
{
    Iterator it(text);
    if (!it)
        return text.left(n).toString();
    it->first();
    int32_t end = 0;
    for (qsizetype taken = 0; taken < n; ++taken) {
        const int32_t b = it->next();
        if (b == icu::BreakIterator::DONE)
            break;
        end = b;
    }
    return text.left(end).toString();
}

QString last(QStringView text, qsizetype n)
{
    Iterator it(text);
    if (!it)
        return text.right(n).toString();
    int32_t begin = it->last();
    for (qsizetype taken = 0; taken < n; ++taken) {
        const int32_t b = it->previous();
        if (b == icu::BreakIterator::DONE)
            break;
        begin = b;
    }
    return text.mid(begin).toString();
}

qsizetype startOf(QStringView text, qsizetype offset)
{
    if (offset <= 0 || offset >= text.size())
        return offset;
    // Inside a surrogate pair: the code point's start first (ICU would step back past it).
    if (text[offset].isLowSurrogate() && text[offset - 1].isHighSurrogate())
        --offset;
    // Offset 1 within a leading surrogate pair has just become 0, which begins a character without
    // asking ICU.
    if (offset == 0)
        return 0;
    Iterator it(text);
    if (!it || it->isBoundary(int32_t(offset)))
        return offset;
    return it->preceding(int32_t(offset));
}

} // namespace vq::Characters
