/*
 * Turns the shortcut, style, microphone and app-language objects into texts and lists for the
 * general section. Most getters compute their answer from those objects at each read, and the
 * constructor maps the objects' change signals onto the four notify signals. Only the interface
 * language and its pending restart are cached, refreshed by readAppLanguage(). An empty string
 * stands for the system's choice in both selectors and becomes nullopt when written back.
 */
#include "settings/page/GeneralSettingsModel.h"

#include "app/launch/AppLanguage.h"
#include "audio/MicrophoneSettings.h"
#include "core/Localized.h"
#include "hotkeys/Shortcut.h"
#include "hotkeys/ShortcutSettings.h"
#include "settings/page/LanguagePicker.h"
#include "style/StyleSettings.h"

namespace vq {

GeneralSettingsModel::GeneralSettingsModel(ShortcutSettings& hotkeys, StyleSettings& style,
                                           MicrophoneSettings& favourites, MicrophoneSelection& microphones,
                                           AppLanguage& appLanguage, const KeyLayout& layout, Links links,
                                           QObject* parent)
    : QObject(parent)
    , m_hotkeys(hotkeys)
    , m_style(style)
    , m_microphones(microphones)
    , m_language(appLanguage)
    , m_layout(layout)
    , m_links(std::move(links))
{
    readAppLanguage();
    connect(&m_hotkeys, &ShortcutSettings::shortcutsChanged, this, &GeneralSettingsModel::dictationKeysChanged);
    connect(&m_style, &StyleSettings::preferredLanguagesChanged, this, &GeneralSettingsModel::languagesChanged);
    // `favourites` is used for this signal alone and not stored; the rows themselves come from
    // m_microphones.
    connect(&favourites, &MicrophoneSettings::favouriteMicrophonesChanged, this,
            &GeneralSettingsModel::microphonesChanged);
    // One signal serves the three microphone properties, so a change in any of these sources makes
    // views read them all again.
    for (auto signal : {&MicrophoneSelection::resolvedChanged, &MicrophoneSelection::connectedChanged,
                        &MicrophoneSelection::systemDefaultChanged, &MicrophoneSelection::listingApplied})
        connect(&m_microphones, signal, this, &GeneralSettingsModel::microphonesChanged);
    // The cache is refreshed before the signal goes out; the other way round, views would read the
    // old language and pending state.
    connect(&m_language, &AppLanguage::changed, this, [this] {
        readAppLanguage();
        Q_EMIT appLanguageChanged();
    });
}

QStringList GeneralSettingsModel::microphoneOptions(const QList<MicrophoneSelection::MenuRow>& rows)
{
    // Two rows give three options, and no rows still leave the system default to choose.
    QStringList options{QString()};
    for (const auto& row : rows)
        options.append(row.device.uid);
    return options;
}

QString GeneralSettingsModel::microphoneTitle(const QString& uid, const QList<MicrophoneSelection::MenuRow>& rows,
                                              const std::optional<AudioDevice>& systemDefault)
{
    if (uid.isEmpty())
        return systemDefault ? localized("settings.general.microphone.systemDefaultNamed %@", systemDefault->name)
                             : localized("settings.general.microphone.systemDefault");
    // A known device that is not connected keeps its name inside the not-connected text; a uid
    // without a row is shown as it is.
    for (const auto& row : rows)
        if (row.device.uid == uid)
            return row.isConnected ? row.device.name : localized("mic.notConnected %@", row.device.name);
    return uid;
}

QString GeneralSettingsModel::microphoneDetail(const MicReason& reason)
{
    return reason.kind == MicReason::Kind::fallback ? localized("mic.fallback %@", reason.missing) : QString();
}

QString GeneralSettingsModel::languagesSubtitle(const QStringList& preferred)
{
    return preferred.isEmpty() ? localized("settings.dictation.languages.auto %lld", LanguagePicker::kLimit)
                               : localized("settings.dictation.languages.ordered");
}

QString GeneralSettingsModel::howToSentence() const
{
    // The argument is the control character U+0001, not the keys: those come from dictationKeys(),
    // so this text holds when the shortcuts change and the property can be CONSTANT.
    return localized("settings.general.howTo.hold %@", QStringLiteral("\u0001"));
}

QStringList GeneralSettingsModel::dictationKeys() const
{
    QStringList keys;
    for (const Shortcut& shortcut : m_hotkeys.dictation())
        keys.append(shortcut.displayString(m_layout));
    return keys;
}

QStringList GeneralSettingsModel::microphoneOptions() const { return microphoneOptions(m_microphones.menuRows()); }

// No ticked device reads as the empty option, the same value chooseMicrophone() turns back into
// nullopt.
QString GeneralSettingsModel::microphone() const { return m_microphones.tickedUID().value_or(QString()); }

QString GeneralSettingsModel::microphoneDetail() const { return microphoneDetail(m_microphones.resolved().reason); }

QString GeneralSettingsModel::microphoneTitle(const QString& uid) const
{
    return microphoneTitle(uid, m_microphones.menuRows(), m_microphones.systemDefault());
}

void GeneralSettingsModel::chooseMicrophone(const QString& uid)
{
    m_microphones.choose(uid.isEmpty() ? std::nullopt : std::optional<QString>(uid));
}

QString GeneralSettingsModel::languagesSubtitle() const { return languagesSubtitle(m_style.preferredLanguages()); }

QStringList GeneralSettingsModel::appLanguageOptions() const { return QStringList{QString()} + m_language.supported(); }

QString GeneralSettingsModel::languagePendingDetail() const
{
    return localized("settings.language.pending %@", QStringLiteral("Voxquill"));
}

QString GeneralSettingsModel::appLanguageTitle(const QString& code) const
{
    return code.isEmpty() ? localized("settings.language.systemDefault") : AppLanguage::name(code);
}

void GeneralSettingsModel::chooseAppLanguage(const QString& code)
{
    m_language.choose(code.isEmpty() ? std::nullopt : std::optional<QString>(code));
}

void GeneralSettingsModel::restartNow()
{
    // Calling an empty std::function would throw, so without a link the press does nothing.
    if (m_links.relaunch)
        m_links.relaunch();
}

void GeneralSettingsModel::readAppLanguage()
{
    m_appLanguage = m_language.chosen();
    m_pending = m_language.pendingRestart();
}

} // namespace vq
