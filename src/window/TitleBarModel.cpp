/*
 * Computes the title bar's texts and switch states from the settings objects and the microphone
 * selection at each read, keeping no copies. Whatever changes in those sources ends in the one
 * changed signal, on which QML reads every bound property again. The controls go the other way:
 * they open a settings page through the window's model, or flip the translate setting, whose own
 * signal then brings the bar up to date.
 */
#include "window/TitleBarModel.h"

#include "audio/MicrophoneSelection.h"
#include "core/LocaleText.h"
#include "core/Localized.h"
#include "core/Shared.h"
#include "hotkeys/Shortcut.h"
#include "hotkeys/ShortcutSettings.h"
#include "pill/sheets/TranslateTooltip.h"
#include "platform/KeyLayout.h"
#include "style/DictationLanguage.h"
#include "style/StyleSettings.h"
#include "window/MainWindowModel.h"

namespace vq {

TitleBarModel::TitleBarModel(ShortcutSettings& hotkeys, StyleSettings& style, MainWindowModel& window,
                             const KeyLayout& layout)
    : m_hotkeys(hotkeys), m_style(style), m_window(window), m_layout(layout)
{
    // A getter that comes to depend on another setting needs its signal connected here too, or the
    // bar keeps showing the old value.
    connect(&m_hotkeys, &ShortcutSettings::shortcutsChanged, this, &TitleBarModel::changed);
    connect(&m_style, &StyleSettings::preferredLanguagesChanged, this, &TitleBarModel::changed);
    connect(&m_style, &StyleSettings::translateEnabledChanged, this, &TitleBarModel::changed);
}

TitleBarModel::~TitleBarModel() = default;

TitleBarModel& TitleBarModel::shared() { return Shared<TitleBarModel>::get(); }

void TitleBarModel::setMicrophones(MicrophoneSelection* microphones)
{
    // Drops the link to the previous selection, which could otherwise still trigger updates. On
    // the first call the connection is empty and this does nothing.
    disconnect(m_micConnection);
    m_microphones = microphones;
    if (microphones)
        m_micConnection = connect(microphones, &MicrophoneSelection::resolvedChanged, this, &TitleBarModel::changed);
    // Sent by hand because the swap itself can alter the name and the fallback state, also when
    // the selection is now null.
    Q_EMIT changed();
}

QString TitleBarModel::microphoneName() const
{
    // No selection, no resolved device and a device with an empty name all end at the system
    // default's label.
    if (m_microphones && m_microphones->resolved().device && !m_microphones->resolved().device->name.isEmpty())
        return m_microphones->resolved().device->name;
    return localized("settings.general.microphone.systemDefault");
}

bool TitleBarModel::microphoneIsFallback() const
{
    // The QPointer turns null if the selection is destroyed, and this then gives false.
    // microphoneHelp() relies on that: a true result means the pointer can be dereferenced.
    return m_microphones && m_microphones->resolved().reason.kind == MicReason::Kind::fallback;
}

QString TitleBarModel::microphoneHelp() const
{
    if (microphoneIsFallback())
        return localized("mic.fallback %@", m_microphones->resolved().reason.missing);
    return localized("frame.pill.microphone.help");
}

QString TitleBarModel::keyLabel() const
{
    const QList<Shortcut>& dictation = m_hotkeys.dictation();
    return dictation.isEmpty() ? QStringLiteral("\u2014") : dictation.first().displayString(m_layout);
}

QString TitleBarModel::firstLanguage() const
{
    const QStringList& codes = m_style.preferredLanguages();
    return codes.isEmpty() ? localized("frame.pill.languages.auto") : SpokenLanguages::item(codes.first()).name;
}

QString TitleBarModel::otherLanguages() const
{
    const QStringList& codes = m_style.preferredLanguages();
    if (codes.size() < 2)
        return {};
    QStringList names;
    // Starts at 1 because firstLanguage() already shows entry 0. Three codes whose last two are
    // named X and Y give "+ X + Y".
    for (qsizetype i = 1; i < codes.size(); ++i)
        names << autonym(codes[i]);
    return QStringLiteral("+ ") + names.join(QStringLiteral(" + "));
}

QString TitleBarModel::autonym(const QString& code)
{
    // "fr-CA" splits into "fr" and "CA", and "fr" is then named in its own language. A code
    // without any part stands for itself, and one without a known name is shown as the code,
    // capitalised.
    const QString base = code.split(QLatin1Char('-'), Qt::SkipEmptyParts).value(0, code);
    return LocaleText::capitalized(LocaleText::Namer(base).languageName(base).value_or(code));
}

bool TitleBarModel::translateAvailable() const
{
    return SpokenLanguages::other(m_style.preferredLanguages()).has_value();
}

// Reads the setting alone, so it can be true while translateAvailable() is false; the tooltip and
// the card are given both.
bool TitleBarModel::translateOn() const { return m_style.translateEnabled(); }

QString TitleBarModel::translateHelp() const
{
    // Takes the same three inputs as translateCard(); keep the two calls alike so that screen
    // readers and the hover card agree.
    return TranslateTooltip::plain(translateAvailable(), translateOn(),
                                   SpokenLanguages::other(m_style.preferredLanguages()));
}

RichDetailCard TitleBarModel::translateCard() const
{
    return TranslateTooltip::card(translateAvailable(), translateOn(),
                                  SpokenLanguages::other(m_style.preferredLanguages()));
}

QString TitleBarModel::translateCardAccent() const
{
    return translateCard().accent == RichDetailCard::Accent::translate ? QStringLiteral("translate")
                                                                       : QStringLiteral("primary");
}

QString TitleBarModel::translateState() const
{
    return translateOn() ? localized("common.on") : localized("common.off");
}

void TitleBarModel::pressTranslateCard(int index)
{
    // The card is built afresh at the press and may hold fewer buttons than the one on screen,
    // hence the range check on the index.
    const RichDetailCard card = translateCard();
    if (index < 0 || index >= card.buttons.size())
        return;
    // The one button the card can hold leads to the spoken languages.
    if (card.buttons.at(index).action == DetailAction::open(DetailPlace::spokenLanguages))
        m_window.openSpokenLanguages();
}

void TitleBarModel::openMicrophoneSettings() { m_window.openSettings(SettingsSection::general); }

void TitleBarModel::openKeySettings() { m_window.openSettings(SettingsSection::shortcuts); }

void TitleBarModel::openLanguageSettings() { m_window.openSettings(SettingsSection::general); }

void TitleBarModel::openSettings() { m_window.openSettings(); }

void TitleBarModel::toggleTranslate()
{
    // With no language to translate from, the stored setting stays untouched and nothing is
    // reported.
    if (!translateAvailable()) {
        m_window.openSpokenLanguages();
        return;
    }
    m_style.setTranslateEnabled(!m_style.translateEnabled());
    // Reads the setting back after the change, so the report carries the value now in force.
    if (m_tipSink)
        m_tipSink(TipEvent::translateSwitched(m_style.translateEnabled(), true));
}

} // namespace vq
