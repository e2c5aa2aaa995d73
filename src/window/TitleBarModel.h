#pragma once

#include "coach/findings/TipEvent.h"
#include "pill/messages/RichDetailCard.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vq {

class KeyLayout;
class MainWindowModel;
class MicrophoneSelection;
class ShortcutSettings;
class StyleSettings;

// What the main window's title bar shows, and where its controls lead: the microphone in use,
// the dictate key, the spoken languages, the translate switch and the settings. It follows the
// settings and the microphone selection and opens the settings through the navigation model.
// Main thread.
class TitleBarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the title bar's model.")
    Q_PROPERTY(QString microphoneName READ microphoneName NOTIFY changed)
    Q_PROPERTY(bool microphoneIsFallback READ microphoneIsFallback NOTIFY changed)
    Q_PROPERTY(QString microphoneHelp READ microphoneHelp NOTIFY changed)
    Q_PROPERTY(QString keyLabel READ keyLabel NOTIFY changed)
    Q_PROPERTY(QString firstLanguage READ firstLanguage NOTIFY changed)
    Q_PROPERTY(QString otherLanguages READ otherLanguages NOTIFY changed)
    Q_PROPERTY(bool translateAvailable READ translateAvailable NOTIFY changed)
    Q_PROPERTY(bool translateOn READ translateOn NOTIFY changed)
    // The translate switch's name for screen readers: its card's words on one line.
    Q_PROPERTY(QString translateHelp READ translateHelp NOTIFY changed)
    // The translate switch's hover card: the source language and whether it is on, or why the
    // switch is unavailable with a button to the spoken languages.
    Q_PROPERTY(QString translateCardSymbol READ translateCardSymbol NOTIFY changed)
    Q_PROPERTY(QString translateCardTitle READ translateCardTitle NOTIFY changed)
    Q_PROPERTY(QString translateCardDetail READ translateCardDetail NOTIFY changed)
    Q_PROPERTY(QStringList translateCardButtons READ translateCardButtons NOTIFY changed)
    // "translate" (the translate ink) or "primary".
    Q_PROPERTY(QString translateCardAccent READ translateCardAccent NOTIFY changed)
    Q_PROPERTY(QString translateState READ translateState NOTIFY changed)

public:
    // The dictation key is named as `layout` types it; every collaborator must outlive the model.
    TitleBarModel(ShortcutSettings& hotkeys, StyleSettings& style, MainWindowModel& window, const KeyLayout& layout);
    ~TitleBarModel() override;

    // Installed by the composition root.
    static TitleBarModel& shared();

    // The selection whose microphone the bar names; none: the system's default input.
    void setMicrophones(MicrophoneSelection* microphones);
    // Where the translate switch is reported, from the time the dictation session runs.
    void setTipSink(TipSink sink) { m_tipSink = std::move(sink); }

    // The device's name, or the system default's label when none is named.
    QString microphoneName() const;
    // A favourite microphone is missing and another one stands in.
    bool microphoneIsFallback() const;
    QString microphoneHelp() const;
    // The first dictate shortcut's text; an em dash when there is none.
    QString keyLabel() const;
    // The first spoken language's name; "Auto" when there is none.
    QString firstLanguage() const;
    // "+ " and the other languages' own names joined by " + "; empty for one language or none.
    QString otherLanguages() const;
    // Another language than English is spoken.
    bool translateAvailable() const;
    bool translateOn() const;
    QString translateHelp() const;
    RichDetailCard translateCard() const;
    QString translateCardSymbol() const { return translateCard().symbol.value_or(QString()); }
    QString translateCardTitle() const { return translateCard().title.value_or(QString()); }
    QString translateCardDetail() const { return translateCard().detail.value_or(QString()); }
    QStringList translateCardButtons() const { return translateCard().buttonTitles(); }
    QString translateCardAccent() const;
    // "On" or "Off".
    QString translateState() const;

    // A language's own name, capitalised: "fr-CA" gives "Français".
    static QString autonym(const QString& code);

    Q_INVOKABLE void openMicrophoneSettings();
    Q_INVOKABLE void openKeySettings();
    Q_INVOKABLE void openLanguageSettings();
    Q_INVOKABLE void openSettings();
    // Flips translating when it is available, and reports the switch as made on the bar; otherwise
    // opens the spoken languages.
    Q_INVOKABLE void toggleTranslate();
    // A press on the translate card's button `index` (the unavailable card's link to the spoken
    // languages).
    Q_INVOKABLE void pressTranslateCard(int index);

Q_SIGNALS:
    void changed();

private:
    ShortcutSettings& m_hotkeys;
    StyleSettings& m_style;
    MainWindowModel& m_window;
    const KeyLayout& m_layout;
    QPointer<MicrophoneSelection> m_microphones;
    QMetaObject::Connection m_micConnection;
    TipSink m_tipSink;
};

} // namespace vq
