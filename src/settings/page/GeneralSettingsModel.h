#pragma once

#include "audio/MicResolver.h"
#include "audio/MicrophoneSelection.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vq {

class AppLanguage;
class KeyLayout;
class MicrophoneSettings;
class ShortcutSettings;
class StyleSettings;

// The general section's rows that are more than a switch: the dictate keys' sentence, the
// microphone selector (an empty option is the system's default input), the spoken languages'
// detail and the interface language with its pending restart. Main thread.
class GeneralSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings make the general section.")
    Q_PROPERTY(QString howToSentence READ howToSentence CONSTANT)
    Q_PROPERTY(QStringList dictationKeys READ dictationKeys NOTIFY dictationKeysChanged)
    Q_PROPERTY(QStringList microphoneOptions READ microphoneOptions NOTIFY microphonesChanged)
    Q_PROPERTY(QString microphone READ microphone NOTIFY microphonesChanged)
    Q_PROPERTY(QString microphoneDetail READ microphoneDetail NOTIFY microphonesChanged)
    Q_PROPERTY(QString languagesSubtitle READ languagesSubtitle NOTIFY languagesChanged)
    Q_PROPERTY(QStringList appLanguageOptions READ appLanguageOptions CONSTANT)
    Q_PROPERTY(QString appLanguage READ appLanguage NOTIFY appLanguageChanged)
    Q_PROPERTY(bool languagePending READ languagePending NOTIFY appLanguageChanged)
    Q_PROPERTY(QString languagePendingDetail READ languagePendingDetail CONSTANT)
public:
    struct Links {
        // Starts the application again, the main window coming back.
        std::function<void()> relaunch;
    };

    // Every collaborator must outlive the model; `favourites` are the preferences `microphones`
    // keeps its favourites in.
    GeneralSettingsModel(ShortcutSettings& hotkeys, StyleSettings& style, MicrophoneSettings& favourites,
                         MicrophoneSelection& microphones, AppLanguage& appLanguage, const KeyLayout& layout,
                         Links links, QObject* parent = nullptr);

    // The selector's options: the system default (empty) first, then every menu row's device.
    static QStringList microphoneOptions(const QList<MicrophoneSelection::MenuRow>& rows);
    static QString microphoneTitle(const QString& uid, const QList<MicrophoneSelection::MenuRow>& rows,
                                   const std::optional<AudioDevice>& systemDefault);
    // Names the missing favourite while another microphone stands in; empty otherwise.
    static QString microphoneDetail(const MicReason& reason);
    static QString languagesSubtitle(const QStringList& preferred);

    QString howToSentence() const;
    QStringList dictationKeys() const;
    QStringList microphoneOptions() const;
    QString microphone() const;
    QString microphoneDetail() const;
    Q_INVOKABLE QString microphoneTitle(const QString& uid) const;
    Q_INVOKABLE void chooseMicrophone(const QString& uid);
    QString languagesSubtitle() const;

    QStringList appLanguageOptions() const;
    QString appLanguage() const { return m_appLanguage.value_or(QString()); }
    bool languagePending() const { return m_pending; }
    QString languagePendingDetail() const;
    Q_INVOKABLE QString appLanguageTitle(const QString& code) const;
    // An empty code follows the desktop.
    Q_INVOKABLE void chooseAppLanguage(const QString& code);
    Q_INVOKABLE void restartNow();

Q_SIGNALS:
    void dictationKeysChanged();
    void microphonesChanged();
    void languagesChanged();
    void appLanguageChanged();

private:
    void readAppLanguage();

    ShortcutSettings& m_hotkeys;
    StyleSettings& m_style;
    MicrophoneSelection& m_microphones;
    AppLanguage& m_language;
    const KeyLayout& m_layout;
    Links m_links;
    std::optional<QString> m_appLanguage;
    bool m_pending = false;
};

} // namespace vq
