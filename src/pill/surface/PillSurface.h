#pragma once

#include "pill/PillState.h"
#include "pill/bar/BarState.h"
#include "pill/surface/CapsuleState.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vq {

// What the pill's bottom surface draws now, laid out in the panel (y down): the glass frame and
// its corner, the satellites, the words that say its state to a screen reader, and the texts of
// the capsule, the status chip and the message. A thin read of PillState for the views; it
// notifies whenever the model's surface, phase, message, levels or countdown change.
class PillSurface : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vq::PillState* pill READ pill WRITE setPill NOTIFY changed)
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    Q_PROPERTY(QRectF frame READ frame NOTIFY changed)
    Q_PROPERTY(double corner READ corner NOTIFY changed)
    Q_PROPERTY(QRectF micFrame READ micFrame NOTIFY changed)
    Q_PROPERTY(QRectF translateFrame READ translateFrame NOTIFY changed)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY changed)
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(bool endCaps READ endCaps NOTIFY changed)
    Q_PROPERTY(QString countdown READ countdown NOTIFY changed)
    // The take is stopping on its own: the capsule is ringed in `stoppingTint`.
    Q_PROPERTY(bool stopping READ stopping NOTIFY changed)
    Q_PROPERTY(QColor stoppingTint READ stoppingTint CONSTANT)
    Q_PROPERTY(double level READ level NOTIFY levelChanged)
    Q_PROPERTY(QString statusWords READ statusWords NOTIFY changed)
    Q_PROPERTY(bool statusClosable READ statusClosable NOTIFY changed)
    Q_PROPERTY(QString statusLook READ statusLook NOTIFY changed)
    Q_PROPERTY(bool statusShowsClose READ statusShowsClose NOTIFY changed)
    Q_PROPERTY(double statusWordWidth READ statusWordWidth NOTIFY changed)
    Q_PROPERTY(QString actionText READ actionText NOTIFY changed)
    Q_PROPERTY(bool dismissible READ dismissible NOTIFY changed)
    Q_PROPERTY(QString messageSymbol READ messageSymbol NOTIFY changed)
    Q_PROPERTY(bool messageWarns READ messageWarns NOTIFY changed)
    Q_PROPERTY(int messageLines READ messageLines NOTIFY changed)
    Q_PROPERTY(bool messageLeftCap READ messageLeftCap NOTIFY changed)
    Q_PROPERTY(bool messageRightCap READ messageRightCap NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    Q_PROPERTY(double anchorX READ anchorX NOTIFY changed)
    Q_PROPERTY(QPointF centre READ centre NOTIFY changed)
    // What the surface holds ("bar", "statusWord", "statusRow", "recording", "message", "tick",
    // "celebration", "none") and that content's identity.
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(QString contentKey READ contentKey NOTIFY changed)

public:
    explicit PillSurface(QObject* parent = nullptr) : QObject(parent) { }

    PillState* pill() const { return m_pill; }
    void setPill(PillState* pill);

    // The surface's state and its spec laid out in the panel.
    const SurfaceState& state() const { return m_state; }
    const SurfaceSpec& spec() const { return m_spec; }

    // The surface's case name ("recording", "message", "rest"...).
    QString kind() const;
    QRectF frame() const { return m_spec.frame; }
    double corner() const { return m_spec.corner; }
    // Where the satellites are drawn; empty when the surface has none.
    QRectF micFrame() const { return m_spec.frames.value(SurfaceItem::mic); }
    QRectF translateFrame() const { return m_spec.frames.value(SurfaceItem::translate); }
    // The surface's state in words ("Recording", "Transcribing...", the message's text).
    QString accessibleName() const;
    // The phase's case name ("recording").
    QString phase() const;
    // The end caps show: a hands-free take recording.
    bool endCaps() const;
    // "m:ss" of the remaining seconds; empty without a countdown.
    QString countdown() const;
    bool stopping() const
    {
        return m_pill && m_pill->capsule().nudge() && m_pill->capsule().nudge()->kind() == SpeechNudge::Kind::stopping;
    }
    static QColor stoppingTint() { return CapsuleState::stoppingTint(); }
    static QString countdownText(int seconds);
    // The newest meter level, 0 to 1.
    double level() const;
    QString statusWords() const;
    // The status laid out can be closed.
    bool statusClosable() const { return m_state.kind() == SurfaceState::Kind::status && m_state.barStatus().closable; }
    // How the status shows: "alone", or on the bar "rest", "wake" or "open"; empty without a status.
    QString statusLook() const;
    // The status word alone on its pill, with the pointer on it, and the status can be closed.
    bool statusShowsClose() const;
    // The measured width of the status words the surface was laid out for.
    double statusWordWidth() const { return m_state.barStatus().wordWidth; }
    // The message's action button's words; empty without one.
    QString actionText() const;
    bool dismissible() const;
    // The message's severity glyph: the notice's circled i, the dead microphone's struck
    // microphone, else the warning triangle; it warns (drawn yellow) for an error.
    QString messageSymbol() const;
    bool messageWarns() const;
    // One line, or two with the explanatory second line.
    int messageLines() const { return m_state.messageSpec().lines; }
    // The end caps a message keeps beside it during a hands-free take.
    bool messageLeftCap() const { return m_state.messageSpec().controls.testFlag(MessageControl::leftCap); }
    bool messageRightCap() const { return m_state.messageSpec().controls.testFlag(MessageControl::rightCap); }
    // The hidden-bar notice: until when the bar is hidden, in the locale's short time; empty
    // without a notice.
    QString notice() const;
    // Where the bar stands in the panel (its anchor point's x).
    double anchorX() const { return m_pill ? m_pill->bar().barLayout().point.x() : 0; }
    // The layout's centre: the surface's centre line, and the baseline its body stands on.
    QPointF centre() const { return m_pill ? m_pill->bar().barLayout().centre : BarLayout{}.centre; }

    QString content() const { return contentName(m_spec.content); }
    static QString contentName(SurfaceContent content);
    // The identity of the content: it keeps its views (and moves with the body) while this stays
    // the same; a new one cross-fades. The bar row across rest, waking and open; the status row
    // across its looks while the words stay; the capsule for a whole take; one message while it
    // is on screen. Read from the pill's state as it is now, so a view that reads it while the pill
    // changes sees the new identity at once.
    QString contentKey() const;
    static QString contentKey(SurfaceContent content, const PillState& pill);
    // Where content narrower than the body stands in it, as a share of the spare width: pinned to
    // the side of the body that stays at the margin on a side anchor (0 left, 1 right), so it does
    // not slide while the body grows or shrinks; centred on the centre anchor unless the body
    // stands off the centre line (`offsetX`, as beside the satellites), then leading.
    static double contentAlignment(BarAnchor anchor, double offsetX);
    Q_INVOKABLE double contentAlignment(const QString& anchor, double offsetX) const;

Q_SIGNALS:
    void changed();
    void levelChanged();

private:
    void refresh();

    QPointer<PillState> m_pill;
    SurfaceState m_state = SurfaceState::hidden();
    SurfaceSpec m_spec;
};

} // namespace vq
