/*
 * Gives the name the practice screens show for an optional language code.
 */
#include "onboarding/PracticeLanguage.h"

#include "core/LocaleText.h"
#include "core/Localized.h"

namespace vq {

QString PracticeLanguage::nameOf(const std::optional<QString>& code)
{
    if (!code)
        return localized("onboarding.languages.yours");
    const QString base = code->section(u'-', 0, 0);
    const std::optional<QString> name = LocaleText::Namer(LocaleText::interfaceLocale()).languageName(base);
    // Without a real name for the base, the whole code is shown: pt-BR, not pt.
    return name && !name->isEmpty() && *name != base ? *name : *code;
}

} // namespace vq
