#pragma once

#include "coach/findings/TipEvent.h"
#include "pill/messages/RichDetailCard.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vq {

class StyleSettings;

// The translate-into-English mode as its controls see it: on or off, available when a language
// other than English is spoken (that language is the source), and what a press on a translate
// control does; a switch is reported to the tip sink, when one is set. Follows the settings. Main
// thread.
class TranslateMode : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the translate mode.")
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(bool on READ on NOTIFY changed)
    // What screen readers read: the tooltip's title as the name, its body as the description.
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY changed)
    Q_PROPERTY(QString accessibleDescription READ accessibleDescription NOTIFY changed)
    Q_PROPERTY(QString stateText READ stateText NOTIFY changed)
    // The source language's tag; empty when no language but English is spoken.
    Q_PROPERTY(QString sourceTag READ sourceTag NOTIFY changed)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)

public:
    // `openSpokenLanguages` brings the settings up at the spoken languages; `settings` outlives
    // the mode.
    TranslateMode(StyleSettings& settings, std::function<void()> openSpokenLanguages, QObject* parent = nullptr);

    // Where each switch is reported, from the time the dictation session runs.
    void setTipSink(TipSink sink) { m_tipSink = std::move(sink); }

    bool available() const { return source().has_value(); }
    bool on() const;
    // The first spoken language that is not English.
    std::optional<QString> source() const;
    QString sourceTag() const { return source().value_or(QString()); }
    // The control's name for screen readers: its tooltip on one line.
    QString accessibleName() const;
    QString accessibleDescription() const;
    // "On" or "Off".
    QString stateText() const;
    // The words of the badge of a translated take: "FR → EN" from the source's short code.
    QString badgeText() const;
    // The tooltip card of a translate control.
    RichDetailCard tooltip() const;

    // A press on the pill's translate control: flips the mode when it is available, else opens the
    // spoken languages (the mode keeps its value).
    Q_INVOKABLE void toggle() { flip(false); }
    // The same press on the floating bar's translate button.
    void toggleOnBar() { flip(true); }
    Q_INVOKABLE void openSpokenLanguages();

Q_SIGNALS:
    void changed();

private:
    void flip(bool fromBar);

    StyleSettings& m_settings;
    std::function<void()> m_openSpokenLanguages;
    TipSink m_tipSink;
};

} // namespace vq
