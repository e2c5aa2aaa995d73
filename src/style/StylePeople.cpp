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
    const std::optional<QString> text = user->displayName ? user->displayName
        : user->username                                  ? user->username
                                                          : user->email;
    if (!text || text->isEmpty())
        return QStringLiteral("Y");
    // The first character as a person sees it: a surrogate pair stays whole.
    const qsizetype length = text->at(0).isHighSurrogate() && text->size() > 1 ? 2 : 1;
    return text->left(length).toUpper();
}

} // namespace vq::StylePeople
