/*
 * Builds the mode's wordings from an optional source tag, choosing a text with a placeholder when
 * there is a source and a plain one otherwise. The label spells the language out through
 * languageName, while the badge and the card title use the short code.
 */
#include "pill/sheets/TranslateWording.h"

#include "core/LocaleText.h"
#include "core/Localized.h"
#include "style/DictationLanguage.h"

namespace vq {

QString TranslateWording::languageName(const QString& tag)
{
    // Cuts at either separator and lowers the case: "pt-BR" and "PT_br" both give "pt".
    QString base = tag.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
    const std::optional<QString> name = LocaleText::Namer(LocaleText::interfaceLocale()).languageName(base);
    // A name equal to the code counts as no name. The fallback is the whole tag as passed in,
    // region and case included, not the shortened base.
    return name && !name->isEmpty() && *name != base ? *name : tag;
}

QString TranslateWording::label(const std::optional<QString>& source)
{
    return source ? localized("floatbar.app.translateFrom %@", languageName(*source))
                  : localized("floatbar.app.translate");
}

QString TranslateWording::badge(const std::optional<QString>& source)
{
    return source ? localized("translate.badgeFrom %@", SpokenLanguages::shortCode(*source))
                  : localized("translate.badge");
}

QString TranslateWording::cardTitle(const std::optional<QString>& source)
{
    return source ? localized("translate.card.titleFrom %@", SpokenLanguages::shortCode(*source))
                  : localized("translate.card.title");
}

} // namespace vq
