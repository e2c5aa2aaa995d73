/*
 * Holds no language state of its own: each call asks the interface language, whose change signal
 * is passed on as the label's.
 */
#include "onboarding/LanguagePillModel.h"

#include "app/launch/AppLanguage.h"
#include "core/Localized.h"

namespace vq {

LanguagePillModel::LanguagePillModel(AppLanguage& language, QObject* parent) : QObject(parent), m_language(language)
{
    connect(&m_language, &AppLanguage::changed, this, &LanguagePillModel::labelChanged);
}

QString LanguagePillModel::label() const
{
    return AppLanguage::name(m_language.chosen().value_or(m_language.active()));
}

// The empty string put first is the code that titleOf() and choose() both read as the system
// default.
QStringList LanguagePillModel::options() const { return QStringList{QString()} + m_language.supported(); }

QString LanguagePillModel::titleOf(const QString& code) const
{
    return code.isEmpty() ? localized("settings.language.systemDefault") : AppLanguage::name(code);
}

void LanguagePillModel::choose(const QString& code)
{
    m_language.choose(code.isEmpty() ? std::nullopt : std::optional<QString>(code));
}

} // namespace vq
