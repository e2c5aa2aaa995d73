#include "settings/page/LanguagePicker.h"

#include "core/Localized.h"
#include "settings/Settings.h"
#include "style/DictationLanguage.h"

#include <QLocale>

namespace vq {

LanguagePicker::LanguagePicker(Settings& settings, QStringList catalogue, QObject* parent)
    : QObject(parent), m_settings(settings), m_catalogue(std::move(catalogue))
{
    connect(&m_settings, &Settings::preferredLanguagesChanged, this, &LanguagePicker::changed);
}

QStringList LanguagePicker::availableCodes() const
{
    QStringList codes;
    for (const QString& code : m_catalogue)
        if (!m_settings.preferredLanguages().contains(code))
            codes.append(code);
    return codes;
}

QVariantList LanguagePicker::available() const
{
    QVariantList list;
    for (const QString& code : availableCodes())
        list.append(
            QVariantMap{{QStringLiteral("code"), code}, {QStringLiteral("name"), DictationLanguage::name(code)}});
    return list;
}

QVariantList LanguagePicker::chips() const
{
    QVariantList list;
    const QStringList& chosen = m_settings.preferredLanguages();
    for (qsizetype i = 0; i < chosen.size(); ++i)
        list.append(QVariantMap{{QStringLiteral("code"), chosen[i]},
                                {QStringLiteral("name"), DictationLanguage::name(chosen[i])},
                                {QStringLiteral("number"), QLocale().toString(i + 1)}});
    return list;
}

QString LanguagePicker::addLabel() const
{
    return m_settings.preferredLanguages().size() < kLimit ? localized("language.add")
                                                           : localized("language.add.limit %lld", kLimit);
}

bool LanguagePicker::canAdd() const
{
    return m_settings.preferredLanguages().size() < kLimit && !availableCodes().isEmpty();
}

void LanguagePicker::add(const QString& code)
{
    if (!canAdd() || !availableCodes().contains(code))
        return;
    m_settings.setPreferredLanguages(m_settings.preferredLanguages() + QStringList{code});
}

void LanguagePicker::remove(const QString& code)
{
    QStringList kept = m_settings.preferredLanguages();
    kept.removeAll(code);
    m_settings.setPreferredLanguages(kept);
}

} // namespace vq
