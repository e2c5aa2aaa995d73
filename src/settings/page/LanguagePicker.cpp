/*
 * Edits the preferred languages held in StyleSettings and mirrors them into two list models. Both
 * add() and remove() write only to the settings, whose signal comes back as changed() and refills
 * the lists through listLanguages(). The label and canAdd() are worked out from the settings at
 * each read.
 */
#include "settings/page/LanguagePicker.h"

#include "core/Localized.h"
#include "style/StyleSettings.h"

namespace vq {

LanguagePicker::LanguagePicker(StyleSettings& style, QStringList catalogue, QObject* parent)
    : QObject(parent), m_style(style), m_catalogue(std::move(catalogue))
{
    connect(&m_style, &StyleSettings::preferredLanguagesChanged, this, &LanguagePicker::changed);
    // Connected before anyone outside can connect, so both lists are already refilled when other
    // listeners hear changed().
    connect(this, &LanguagePicker::changed, this, &LanguagePicker::listLanguages);
    listLanguages();
}

QStringList LanguagePicker::availableCodes() const
{
    QStringList codes;
    for (const QString& code : m_catalogue)
        if (!m_style.preferredLanguages().contains(code))
            codes.append(code);
    return codes;
}

void LanguagePicker::listLanguages()
{
    m_available.setCodes(availableCodes());
    m_chips.setCodes(m_style.preferredLanguages());
}

QString LanguagePicker::addLabel() const
{
    return m_style.preferredLanguages().size() < kLimit ? localized("language.add")
                                                        : localized("language.add.limit %lld", kLimit);
}

bool LanguagePicker::canAdd() const
{
    return m_style.preferredLanguages().size() < kLimit && !availableCodes().isEmpty();
}

void LanguagePicker::add(const QString& code)
{
    // With three languages chosen, 3 < 3 fails and nothing is added; a code already chosen or
    // outside the catalogue is refused too.
    if (!canAdd() || !availableCodes().contains(code))
        return;
    m_style.setPreferredLanguages(m_style.preferredLanguages() + QStringList{code});
}

void LanguagePicker::remove(const QString& code)
{
    QStringList kept = m_style.preferredLanguages();
    kept.removeAll(code);
    m_style.setPreferredLanguages(kept);
}

} // namespace vq
