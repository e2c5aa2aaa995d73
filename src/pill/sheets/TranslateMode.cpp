/*
 * Keeps no copy of the mode: what a control shows is worked out from the settings on each call.
 * The source language decides availability, the tooltip is built from availability, on and source,
 * and the screen reader texts are read back out of that tooltip. A press runs through flip, which
 * either writes the settings or opens the spoken languages.
 */
#include "pill/sheets/TranslateMode.h"

#include "core/Localized.h"
#include "pill/sheets/TranslateTooltip.h"
#include "pill/sheets/TranslateWording.h"
#include "style/DictationLanguage.h"
#include "style/StyleSettings.h"

namespace vq {

TranslateMode::TranslateMode(StyleSettings& settings, std::function<void()> openSpokenLanguages, QObject* parent)
    : QObject(parent), m_settings(settings), m_openSpokenLanguages(std::move(openSpokenLanguages))
{
    // One signal covers both settings, because a change of spoken languages can alter the source,
    // and with it availability, tooltip and badge.
    connect(&settings, &StyleSettings::translateEnabledChanged, this, &TranslateMode::changed);
    connect(&settings, &StyleSettings::preferredLanguagesChanged, this, &TranslateMode::changed);
}

// Does not look at available(), so it can be true while there is no source language.
bool TranslateMode::on() const { return m_settings.translateEnabled(); }

std::optional<QString> TranslateMode::source() const { return SpokenLanguages::other(m_settings.preferredLanguages()); }

QString TranslateMode::accessibleName() const { return tooltip().title.value_or(QString()); }

QString TranslateMode::accessibleDescription() const { return tooltip().detail.value_or(QString()); }

QString TranslateMode::stateText() const { return on() ? localized("common.on") : localized("common.off"); }

QString TranslateMode::badgeText() const { return TranslateWording::badge(source()); }

RichDetailCard TranslateMode::tooltip() const { return TranslateTooltip::card(available(), on(), source()); }

void TranslateMode::flip(bool fromBar)
{
    if (!available()) {
        openSpokenLanguages();
        return;
    }
    m_settings.setTranslateEnabled(!m_settings.translateEnabled());
    // The setting is read again after the write, so the sink is told the value the settings now
    // hold. Without a sink the switch still takes place.
    if (m_tipSink)
        m_tipSink(TipEvent::translateSwitched(m_settings.translateEnabled(), fromBar));
}

void TranslateMode::openSpokenLanguages()
{
    if (m_openSpokenLanguages)
        m_openSpokenLanguages();
}

} // namespace vq
