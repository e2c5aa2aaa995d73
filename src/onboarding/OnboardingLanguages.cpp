/*
 * Stateless rules that turn locale names and picked lists into language codes. dictationCode
 * brings a system name to the short form, picks and toggle work on the lists without English, and
 * stored and spokenLanguages put English back in. Where a result is optional, nullopt means there
 * is no answer or nothing to offer, which callers must keep apart from an empty list.
 */
#include "onboarding/OnboardingLanguages.h"

#include <QRegularExpression>

#include <algorithm>

namespace vq::OnboardingLanguages {

QString dictationCode(const QString& identifier)
{
    // A POSIX locale name ("zh_TW.UTF-8", "sr_RS@latin") reads as the tag it stands for.
    QString lower = identifier.toLower().replace(u'_', u'-');
    const qsizetype suffix = lower.indexOf(QRegularExpression(QStringLiteral("[.@]")));
    if (suffix >= 0)
        lower.truncate(suffix);
    // The Traditional Chinese forms have to be tested before the plain "zh" below, which would
    // otherwise take them too.
    if (lower.startsWith(u"zh-hant") || lower.startsWith(u"zh-tw") || lower.startsWith(u"zh-hk"))
        return QStringLiteral("zh-tw");
    if (lower.startsWith(u"zh"))
        return QStringLiteral("zh-cn");
    if (lower.startsWith(u"pt-br"))
        return QStringLiteral("pt-br");
    // Other regions are dropped: "de_AT@euro" becomes "de-at" and then "de", and "pt_PT" becomes
    // "pt".
    return lower.section(u'-', 0, 0);
}

bool isEnglish(const QString& code)
{
    const QString lower = code.toLower();
    return lower == u"en" || lower.startsWith(u"en-");
}

bool namedOnlyEnglish(const std::optional<QStringList>& profile)
{
    // Needed because all_of is true for an empty list, which would make no answer look like
    // English alone.
    if (!profile || profile->isEmpty())
        return false;
    return std::all_of(profile->begin(), profile->end(), isEnglish);
}

std::optional<QString> translateLanguage(const std::optional<QStringList>& profile, const QStringList& system)
{
    // A non-empty answer settles the matter, and the system is not asked. With {"en"} named on a
    // "de_DE" desktop the result is nullopt; with no answer it is "de".
    if (profile && !profile->isEmpty()) {
        for (const QString& code : *profile)
            if (!isEnglish(code))
                return code;
        return std::nullopt;
    }
    for (const QString& identifier : system) {
        const QString code = dictationCode(identifier);
        if (!isEnglish(code))
            return code;
    }
    return std::nullopt;
}

bool speaksOtherLanguage(const std::optional<QStringList>& profile, const QStringList& system)
{
    return translateLanguage(profile, system).has_value() && !namedOnlyEnglish(profile);
}

// isEnglish knows only "en" and the hyphen form; this also catches names such as "en_US" that have
// not been through dictationCode.
bool isEnglishPick(const QString& code) { return isEnglish(code) || code.toLower().startsWith(u"en_"); }

QStringList picks(const std::optional<QStringList>& languages)
{
    QStringList kept;
    for (const QString& code : languages.value_or(QStringList()))
        if (!isEnglishPick(code) && !kept.contains(code))
            kept << code;
    return kept;
}

QStringList toggle(const QString& code, const QStringList& picks, qsizetype limit)
{
    QStringList next = picks;
    // removeOne comes first so that a pick can be removed even at the limit. With a limit of two
    // and {"de", "fr"}, toggling "de" leaves {"fr"}, while toggling "es" changes nothing.
    if (next.removeOne(code) || isEnglishPick(code) || next.size() >= limit)
        return next;
    next << code;
    return next;
}

QStringList stored(const QStringList& given)
{
    const QStringList kept = picks(given);
    if (kept.isEmpty())
        return {QStringLiteral("en")};
    // The first pick leads and English comes second: {"de", "fr"} gives {"de", "en", "fr"}.
    QStringList answer{kept.first(), QStringLiteral("en")};
    answer << kept.mid(1);
    return answer;
}

std::optional<QStringList> spokenLanguages(const std::optional<QStringList>& languages, const QStringList& catalogue)
{
    if (!languages || languages->isEmpty())
        return std::nullopt;
    QStringList codes;
    for (const QString& code : *languages)
        codes << dictationCode(code);
    // English goes in after the first language, the same order stored() uses.
    if (std::none_of(codes.begin(), codes.end(), isEnglish))
        codes.insert(codes.isEmpty() ? 0 : 1, QStringLiteral("en"));
    const bool known = std::all_of(codes.begin(), codes.end(), [&](const QString& c) { return catalogue.contains(c); });
    // The limit counts the English added above, so three other languages make four and give an
    // empty list. One code outside the catalogue does the same.
    if (codes.size() > 3 || !known)
        return QStringList();
    return codes;
}

std::optional<QStringList> seed(const QStringList& system, const QStringList& catalogue)
{
    // Only the first system language is considered, and an empty list counts as English. "de_DE"
    // gives {"en", "de"}.
    const QString code = dictationCode(system.isEmpty() ? QStringLiteral("en") : system.first());
    QStringList languages{QStringLiteral("en")};
    if (!isEnglish(code))
        languages << code;
    const bool known = std::all_of(languages.begin(), languages.end(),
                                   [&](const QString& c) { return catalogue.contains(c); });
    // One unknown code gives up the whole seed; it does not shrink to English alone.
    if (!known)
        return std::nullopt;
    return languages;
}

} // namespace vq::OnboardingLanguages
