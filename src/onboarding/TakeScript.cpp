/*
 * Swaps foreign phrases inside a sentence for forms that line wrapping cannot split, choosing the
 * method by whether the phrase holds any character of an unspaced script.
 */
#include "onboarding/TakeScript.h"

#include "core/Characters.h"
#include "onboarding/TakeLines.h"

#include <algorithm>

namespace vq::TakeScript {

namespace {

bool holdsUnspaced(const QString& text)
{
    const auto scalars = text.toUcs4();
    return std::any_of(scalars.cbegin(), scalars.cend(), [](char32_t c) { return TakeLines::isUnspaced(c); });
}

} // namespace

QString unbroken(const QString& phrase)
{
    if (!holdsUnspaced(phrase)) {
        QString out = phrase;
        return out.replace(QChar(u' '), QChar(u'\u00A0'));
    }
    const auto bounds = Characters::boundaries(phrase);
    QString out;
    // Each neighbouring pair of bounds encloses one character: four bounds give three characters
    // with two joiners between them.
    for (size_t i = 0; i + 1 < bounds.size(); ++i) {
        if (i > 0)
            out += QChar(u'\u2060');
        out += QStringView(phrase).mid(bounds[i], bounds[i + 1] - bounds[i]);
    }
    return out;
}

Kept kept(const QString& text, const QStringList& phrases)
{
    Kept result{text, {}};
    for (const QString& phrase : phrases) {
        const QString whole = unbroken(phrase);
        // An empty search text would match at each position; its piece is still added, so pieces
        // stay aligned with the phrases.
        if (!phrase.isEmpty())
            result.text.replace(phrase, whole);
        result.pieces << whole;
    }
    return result;
}

} // namespace vq::TakeScript
