/*
 * Judges a paste by comparing readings of the focused field, and turns the verdict into what
 * becomes of the clipboard. signature() picks the words to look for, candidate() searches for them
 * in field text folded by the same word splitting, and effectOf() maps a landing to an outcome and
 * a restore delay. No state is kept between calls.
 */
#include "delivery/paste/PasteRoute.h"

#include <QChar>
#include <QStringList>

namespace vq::PasteRoute {

namespace {

// Runs of white space, also at either end, give no empty words; a text of white space alone gives
// an empty list.
QStringList words(const QString& text)
{
    QStringList out;
    QString word;
    for (QChar c : text) {
        if (c.isSpace()) {
            if (!word.isEmpty())
                out.append(std::exchange(word, {}));
        } else {
            word.append(c);
        }
    }
    if (!word.isEmpty())
        out.append(word);
    return out;
}

// Pieces left after splitting at every exact occurrence of the signature, less one.
qsizetype occurrences(const QString& normalizedValue, const QString& sig)
{
    // Empty parts must be kept for matches at the ends to count: a value equal to the signature
    // splits into two empty parts, so 2 - 1 = 1.
    return normalizedValue.split(sig, Qt::KeepEmptyParts, Qt::CaseSensitive).size() - 1;
}

} // namespace

bool Outcome::delivered() const
{
    return kind == Kind::pasted || kind == Kind::pastedUnverified || kind == Kind::pastedKeptOnClipboard;
}

bool Outcome::leftOnClipboard() const
{
    return kind == Kind::copiedOnly || kind == Kind::pastedKeptOnClipboard || kind == Kind::missed;
}

QString Outcome::name() const
{
    switch (kind) {
    case Kind::copiedOnly: return QStringLiteral("copiedOnly(%1)").arg(toWire(reason));
    case Kind::pasted: return QStringLiteral("pasted");
    case Kind::pastedUnverified: return QStringLiteral("pastedUnverified");
    case Kind::pastedKeptOnClipboard: return QStringLiteral("pastedKeptOnClipboard");
    case Kind::missed: return QStringLiteral("missed");
    }
    return {};
}

QString nameOf(Landing landing)
{
    switch (landing) {
    case Landing::confirmed: return QStringLiteral("confirmed");
    case Landing::missed: return QStringLiteral("missed");
    case Landing::unknown: return QStringLiteral("unknown");
    case Landing::bounced: return QStringLiteral("bounced");
    }
    return {};
}

QString signature(const QString& text)
{
    const QStringList all = words(text);
    // Eight words start at index 2; with four, 4 - 6 is negative and max() starts at 0, taking all
    // four.
    return all.mid(std::max<qsizetype>(0, all.size() - 6)).join(QLatin1Char(' '));
}

QString normalized(const QString& value) { return words(value).join(QLatin1Char(' ')); }

Effect effectOf(Landing landing, bool secureInput)
{
    using K = Outcome::Kind;
    if (secureInput)
        return {Outcome::of(K::pastedKeptOnClipboard), true, std::nullopt};
    switch (landing) {
    case Landing::confirmed: return {Outcome::of(K::pasted), false, 0};
    case Landing::unknown: return {Outcome::of(K::pastedUnverified), false, 2500};
    case Landing::missed:
    case Landing::bounced: return {Outcome::of(K::missed), true, std::nullopt};
    }
    return {Outcome::of(K::missed), true, std::nullopt};
}

Landing candidate(const QString& sig, const std::optional<FieldProbe>& before, const std::optional<FieldProbe>& now)
{
    if (!now || !now->value || sig.isEmpty())
        return Landing::unknown;
    const QString value = normalized(*now->value);
    const bool sameElement = before && before->elementHash == now->elementHash;
    if (sameElement && before->value) {
        // Counted, not just searched: a field that already held the words once must now hold them
        // twice.
        if (occurrences(value, sig) > occurrences(normalized(*before->value), sig))
            return Landing::confirmed;
        // Compared unfolded, so a change in white space alone is unknown, not missed.
        if (*now->value == *before->value)
            return Landing::missed;
        return Landing::unknown;
    }
    // Without an earlier text of this element there is no count to beat, so one occurrence is
    // enough.
    return value.contains(sig) ? Landing::confirmed : Landing::unknown;
}

} // namespace vq::PasteRoute
