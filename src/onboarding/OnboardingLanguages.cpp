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
    if (lower.startsWith(u"zh-hant") || lower.startsWith(u"zh-tw") || lower.startsWith(u"zh-hk"))
        return QStringLiteral("zh-tw");
    if (lower.startsWith(u"zh"))
        return QStringLiteral("zh-cn");
    if (lower.startsWith(u"pt-br"))
        return QStringLiteral("pt-br");
    return lower.section(u'-', 0, 0);
}

bool isEnglish(const QString& code)
{
    const QString lower = code.toLower();
    return lower == u"en" || lower.startsWith(u"en-");
}

bool namedOnlyEnglish(const std::optional<QStringList>& profile)
{
    if (!profile || profile->isEmpty())
        return false;
    return std::all_of(profile->begin(), profile->end(), isEnglish);
}

std::optional<QString> translateLanguage(const std::optional<QStringList>& profile, const QStringList& system)
{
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

} // namespace vq::OnboardingLanguages
