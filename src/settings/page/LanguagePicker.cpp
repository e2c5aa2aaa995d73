#include "settings/page/LanguagePicker.h"

#include "core/Localized.h"
#include "settings/Settings.h"
#include "style/StyleSettings.h"

namespace vq {

LanguagePicker::LanguagePicker(Settings& settings, QStringList catalogue, QObject* parent)
    : QObject(parent), m_settings(settings), m_catalogue(std::move(catalogue))
{
    connect(&m_settings.style(), &StyleSettings::preferredLanguagesChanged, this, &LanguagePicker::changed);
    connect(this, &LanguagePicker::changed, this, &LanguagePicker::listLanguages);
    listLanguages();
}

QStringList LanguagePicker::availableCodes() const
{
    QStringList codes;
    for (const QString& code : m_catalogue)
        if (!m_settings.style().preferredLanguages().contains(code))
            codes.append(code);
    return codes;
}

void LanguagePicker::listLanguages()
{
    m_available.setCodes(availableCodes());
    m_chips.setCodes(m_settings.style().preferredLanguages());
}

QString LanguagePicker::addLabel() const
{
    return m_settings.style().preferredLanguages().size() < kLimit ? localized("language.add")
                                                                   : localized("language.add.limit %lld", kLimit);
}

bool LanguagePicker::canAdd() const
{
    return m_settings.style().preferredLanguages().size() < kLimit && !availableCodes().isEmpty();
}

void LanguagePicker::add(const QString& code)
{
    if (!canAdd() || !availableCodes().contains(code))
        return;
    m_settings.style().setPreferredLanguages(m_settings.style().preferredLanguages() + QStringList{code});
}

void LanguagePicker::remove(const QString& code)
{
    QStringList kept = m_settings.style().preferredLanguages();
    kept.removeAll(code);
    m_settings.style().setPreferredLanguages(kept);
}

} // namespace vq
