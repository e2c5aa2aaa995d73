#pragma once

#include "pill/PillValues.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vq {

// What the microphone at the pointer shows: nothing, the live level, the dead microphone, or the
// dots of a take being written; its colours, and the level smoothed from the pill's meter. Main
// thread.
class PointerMicModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The pointer microphone makes its model.")
    Q_PROPERTY(QString mode READ modeName NOTIFY modeChanged)
    Q_PROPERTY(double level READ level NOTIFY levelChanged)
    Q_PROPERTY(QColor disc READ disc NOTIFY modeChanged)
    Q_PROPERTY(QColor fill READ fill NOTIFY modeChanged)
    Q_PROPERTY(QColor line READ line NOTIFY modeChanged)

public:
    enum class Mode {
        hidden,
        live, // recording
        writing, // the take is being transcribed
        dead // recording with a dead microphone
    };

    using QObject::QObject;

    // The mode for the pill's phase, a dead-microphone message and the setting: recording shows
    // live or dead; processing keeps a shown indicator as the writing dots but never shows one
    // afresh; anything else, or the setting off, hides it.
    static Mode nextMode(const PillPhase& phase, bool dead, bool enabled, Mode current);

    Mode mode() const { return m_mode; }
    QString modeName() const;
    // A mode coming out of hidden starts from an empty level.
    void setMode(Mode mode);
    bool translate() const { return m_translate; }
    void setTranslate(bool on);
    double level() const { return m_level; }
    // A raw meter value (floored at 0.06): a rise shows at once, a fall eases by a fifth of the gap.
    void push(float raw);

    QColor disc() const;
    QColor fill() const;
    // The glyph's outline: red for the dead microphone, else white.
    QColor line() const;

Q_SIGNALS:
    void modeChanged();
    void levelChanged();

private:
    Mode m_mode = Mode::hidden;
    bool m_translate = false;
    double m_level = 0;
};

} // namespace vq
