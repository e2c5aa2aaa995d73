#include "style/StylePeople.h"

#include <QStringList>

namespace vq::StylePeople {

QString signer(const std::optional<SessionUser>& user)
{
    if (user && user->displayName) {
        const QStringList words = user->displayName->split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!words.isEmpty())
            return words.first();
    }
    return QString::fromLatin1(kFallbackSigner);
}

QString initial(const std::optional<SessionUser>& user)
{
    if (!user)
        return QStringLiteral("Y");
    // A name of spaces alone would leave the avatar blank: the next name stands in for it.
    for (const std::optional<QString>& name : {user->displayName, user->username, user->email}) {
        const QString text = name.value_or(QString()).trimmed();
        if (text.isEmpty())
            continue;
        // The first character as a person sees it: a surrogate pair stays whole.
        const qsizetype length = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
        return text.left(length).toUpper();
    }
    return QStringLiteral("Y");
}

} // namespace vq::StylePeople
