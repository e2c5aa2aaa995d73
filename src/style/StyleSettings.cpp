/*
 * Binds five account preferences to the store, each with its key, its default and a callback that
 * emits the matching signal. On top of that it keeps translation tied to the spoken languages,
 * both when loading and when the languages change.
 */
#include "style/StyleSettings.h"

#include "style/DictationLanguage.h"

namespace vq {

// The check in the body needs the languages already loaded, and it settles the flag only when the
// store's own value for that key is true.
StyleSettings::StyleSettings(PreferenceStore& store)
    : m_translateEnabled(store, {QStringLiteral("translate.enabled"), PreferenceScope::account, false},
                         [this](bool value) { Q_EMIT translateEnabledChanged(value); })
    , m_styles(store, {QStringLiteral("style.picks"), PreferenceScope::account, WritingStyles{}},
               [this](const WritingStyles& value) { Q_EMIT stylesChanged(value); })
    , m_styleApps(store, {QStringLiteral("style.apps"), PreferenceScope::account, QMap<QString, StyleCategory>{}},
                  [this](const QMap<QString, StyleCategory>& value) { Q_EMIT styleAppsChanged(value); })
    , m_preferredLanguages(store,
                           {QStringLiteral("dictation.preferredLanguages"), PreferenceScope::account, QStringList{}},
                           [this](const QStringList& value) { Q_EMIT preferredLanguagesChanged(value); })
    , m_formatting(store, {QStringLiteral("formatting.enabled"), PreferenceScope::account, FormattingLevel::light},
                   [this](FormattingLevel value) { Q_EMIT formattingChanged(value); })
{
    // Translating into English needs another spoken language; the only write made while loading.
    if (!SpokenLanguages::other(m_preferredLanguages.value()) && store.defaults().boolValue(m_translateEnabled.key()))
        m_translateEnabled.settle(false);
}

StyleSettings::~StyleSettings() = default;

void StyleSettings::setPreferredLanguages(const QStringList& value)
{
    m_preferredLanguages.assign(value);
    // Must follow the assignment, because the test reads the new list. Languages that leave
    // translation possible do not touch the flag.
    if (m_translateEnabled.value() && !SpokenLanguages::other(m_preferredLanguages.value()))
        setTranslateEnabled(false);
}

} // namespace vq
