#pragma once

#include "audio/SpeechNudge.h"
#include "pill/PillValues.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>

namespace vq {

// The recording capsule's part of the pill: the level meter, the microphone symbol, the style tag
// beside it, the capsule's measured width, the countdown with its colour, the speech nudge and
// the quiet-microphone hint. The session writes it, the capsule's views read it. Main thread only.
// Every assignment through a setter notifies, equal values included; countdownLead is plain.
class CapsuleState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The pill state owns its capsule.")

    Q_PROPERTY(QList<float> levels READ levels NOTIFY levelsChanged)
    Q_PROPERTY(QString micSymbol READ micSymbol NOTIFY micSymbolChanged)
    Q_PROPERTY(QString styleTagText READ styleTagText NOTIFY styleTagChanged)
    // The tag's style category by its case name; empty without a tag.
    Q_PROPERTY(QString styleTagCategory READ styleTagCategory NOTIFY styleTagChanged)
    Q_PROPERTY(bool styleTagShown READ styleTagShown NOTIFY styleTagShownChanged)
    Q_PROPERTY(double styleTagWidth READ styleTagWidth WRITE setStyleTagWidth NOTIFY styleTagWidthChanged)
    Q_PROPERTY(QVariant remainingSeconds READ remainingSecondsValue NOTIFY remainingSecondsChanged)
    Q_PROPERTY(QColor urgencyTint READ urgencyTintValue NOTIFY remainingSecondsChanged)
    Q_PROPERTY(QString nudgeWord READ nudgeWord NOTIFY nudgeChanged)
    Q_PROPERTY(QString nudgeHelp READ nudgeHelp NOTIFY nudgeChanged)
    // The nudge says the take stops soon: its word takes the stopping tint.
    Q_PROPERTY(bool nudgeStopping READ nudgeStopping NOTIFY nudgeChanged)
    Q_PROPERTY(bool gateQuiet READ gateQuiet NOTIFY gateQuietChanged)
    Q_PROPERTY(QString micQuietHint READ micQuietHintText NOTIFY micQuietHintChanged)
    Q_PROPERTY(bool micHintPickerOpen READ micHintPickerOpen WRITE setMicHintPickerOpen NOTIFY micHintPickerOpenChanged)

public:
    using StyleTag = vq::StyleTag;
    using CapsuleMeasure = vq::CapsuleMeasure;

    static constexpr int kLevelCount = 14;
    static constexpr float kLevelFloor = 0.06f;
    static constexpr int kCountdownLead = 60;

    // The capsule's rest items and stopping surface.
    static QColor stoppingTint() { return QColor(255, 154, 61); }

    explicit CapsuleState(QObject* parent = nullptr);
    ~CapsuleState() override;

    const QList<float>& levels() const { return m_levels; }
    // Appends one meter level (never below the floor), dropping the oldest: always 14 entries.
    void pushLevel(float level);
    // Back to the quiet meter of a new take.
    void clearLevels();
    const QString& micSymbol() const { return m_micSymbol; }
    void setMicSymbol(const QString& symbol);
    const std::optional<StyleTag>& styleTag() const { return m_styleTag; }
    void setStyleTag(const std::optional<StyleTag>& tag);
    bool styleTagShown() const { return m_styleTagShown; }
    void setStyleTagShown(bool value);
    double styleTagWidth() const { return m_styleTagWidth; }
    void setStyleTagWidth(double width);
    const std::optional<CapsuleMeasure>& capsuleMeasure() const { return m_capsuleMeasure; }
    void setCapsuleMeasure(const std::optional<CapsuleMeasure>& measure);
    // The capsule reports its rest width for a key; an equal measure is skipped.
    Q_INVOKABLE void reportCapsuleWidth(const QString& key, double width);
    // The measured capsule width for `key`, when the measure is for that key.
    std::optional<double> measuredCapsule(const QString& key) const;
    const std::optional<int>& remainingSeconds() const { return m_remainingSeconds; }
    void setRemainingSeconds(const std::optional<int>& seconds);
    // Length in seconds of the countdown's colour ramp (plain; 60 at every take start).
    int countdownLead = kCountdownLead;
    const std::optional<SpeechNudge>& nudge() const { return m_nudge; }
    void setNudge(const std::optional<SpeechNudge>& nudge);
    bool gateQuiet() const { return m_gateQuiet; }
    void setGateQuiet(bool value);
    const std::optional<QString>& micQuietHint() const { return m_micQuietHint; }
    void setMicQuietHint(const std::optional<QString>& deviceName);
    bool micHintPickerOpen() const { return m_micHintPickerOpen; }
    void setMicHintPickerOpen(bool value);

    // The nudge's word in the capsule and its help line (the nudge target's tooltip).
    std::optional<std::pair<QString, QString>> nudgeText() const;
    // The countdown's colour: yellow at the lead, orange half-way, red at 0; none without a
    // countdown.
    std::optional<QColor> urgencyTint() const;

    // QML forms of the typed values above.
    QString styleTagText() const { return m_styleTag ? m_styleTag->text : QString(); }
    QString styleTagCategory() const { return m_styleTag ? toWire(m_styleTag->category) : QString(); }
    QVariant remainingSecondsValue() const;
    QColor urgencyTintValue() const { return urgencyTint().value_or(QColor()); }
    QString nudgeWord() const;
    QString nudgeHelp() const;
    bool nudgeStopping() const { return m_nudge && m_nudge->kind() == SpeechNudge::Kind::stopping; }
    QString micQuietHintText() const { return m_micQuietHint.value_or(QString()); }

Q_SIGNALS:
    void levelsChanged();
    void micSymbolChanged();
    void styleTagChanged();
    void styleTagShownChanged();
    void styleTagWidthChanged();
    void capsuleMeasureChanged();
    void remainingSecondsChanged();
    void nudgeChanged();
    void gateQuietChanged();
    void micQuietHintChanged();
    void micHintPickerOpenChanged();

private:
    QList<float> m_levels;
    QString m_micSymbol = QStringLiteral("mic.fill");
    std::optional<StyleTag> m_styleTag;
    bool m_styleTagShown = false;
    double m_styleTagWidth = 0;
    std::optional<CapsuleMeasure> m_capsuleMeasure;
    std::optional<int> m_remainingSeconds;
    std::optional<SpeechNudge> m_nudge;
    bool m_gateQuiet = false;
    std::optional<QString> m_micQuietHint;
    bool m_micHintPickerOpen = false;
};

} // namespace vq
