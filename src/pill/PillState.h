#pragma once

#include "pill/PillValues.h"
#include "pill/surface/SurfaceLayout.h"

#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>

namespace vq {

class BarState;
class CapsuleState;
class CardState;
class MessageState;
class MicMenuState;

// The one observable model between the dictation session, which owns it, and everything the pill
// panel draws. It keeps the session's phase and take and the projection of the whole (which
// surface shows, whether the pill takes the pointer); the parts live in sub-models it owns, each
// handed alone to the unit that writes it: the resting bar, the recording capsule, the microphone
// menu, the cards with their chat and composer, and the message line. The views read the parts
// through the constant properties and answer through the invokables, which emit the signals the
// session connects (a signal nobody connected does nothing). Main thread only.
//
// Every assignment through a setter notifies, equal values included. Plain fields (the frames the
// views report) notify nobody: the panel's pointer polling reads them on demand. A few rules run
// on change: see setPhase(), setSessionShown(), setCanCancelTakes() and the bar's residency.
class PillState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dictation session owns the pill state.")
    Q_MOC_INCLUDE("pill/bar/BarState.h")
    Q_MOC_INCLUDE("pill/surface/CapsuleState.h")
    Q_MOC_INCLUDE("pill/surface/CardState.h")
    Q_MOC_INCLUDE("pill/messages/MessageState.h")
    Q_MOC_INCLUDE("pill/sheets/MicMenuState.h")

    // The parts.
    Q_PROPERTY(BarState* bar READ barState CONSTANT)
    Q_PROPERTY(CapsuleState* capsule READ capsuleState CONSTANT)
    Q_PROPERTY(MicMenuState* micMenu READ micMenuState CONSTANT)
    Q_PROPERTY(CardState* card READ cardState CONSTANT)
    Q_PROPERTY(MessageState* message READ messageState CONSTANT)
    // Session, take and phase.
    Q_PROPERTY(QString phase READ phaseName NOTIFY phaseChanged)
    Q_PROPERTY(int retryAttempt READ retryAttempt NOTIFY phaseChanged)
    Q_PROPERTY(bool isSessionShown READ isSessionShown NOTIFY isSessionShownChanged)
    Q_PROPERTY(int take READ take NOTIFY takeChanged)
    Q_PROPERTY(bool isHandsFree READ isHandsFree NOTIFY isHandsFreeChanged)
    Q_PROPERTY(bool canCancelTakes READ canCancelTakes NOTIFY canCancelTakesChanged)
    Q_PROPERTY(bool isPointerOver READ isPointerOver NOTIFY isPointerOverChanged)
    Q_PROPERTY(QString capsuleKey READ capsuleKey NOTIFY capsuleKeyChanged)
    Q_PROPERTY(QString pointerTarget READ pointerTargetName NOTIFY pointerTargetChanged)
    // The projection: which surface shows, and whether the pill takes the pointer.
    Q_PROPERTY(QString surfaceKind READ surfaceKindName NOTIFY surfaceChanged)
    Q_PROPERTY(bool isInteractive READ isInteractive NOTIFY surfaceChanged)
    Q_PROPERTY(bool cardOnScreen READ cardOnScreen NOTIFY surfaceChanged)
    // Frames the views report (plain: reading them wakes nobody).
    Q_PROPERTY(QRectF contentFrame READ contentFrame WRITE setContentFrame)
    Q_PROPERTY(QRectF tooltipFrame READ tooltipFrame WRITE setTooltipFrame)

public:
    using Phase = PillPhase;
    using Target = PillTarget;

    static constexpr int kRetryAttempts = 3;

    explicit PillState(bool sessionShown = false, QObject* parent = nullptr);
    ~PillState() override;

    // --- The parts -----------------------------------------------------------------------------
    BarState& bar() { return *m_bar; }
    const BarState& bar() const { return *m_bar; }
    CapsuleState& capsule() { return *m_capsule; }
    const CapsuleState& capsule() const { return *m_capsule; }
    MicMenuState& micMenu() { return *m_micMenu; }
    const MicMenuState& micMenu() const { return *m_micMenu; }
    CardState& card() { return *m_card; }
    const CardState& card() const { return *m_card; }
    MessageState& message() { return *m_message; }
    const MessageState& message() const { return *m_message; }

    // --- Session, take and phase -------------------------------------------------------------
    const Phase& phase() const { return m_phase; }
    // On a change: syncs the bar status, then, for a phase other than idle, tells the coordinator
    // through surfaceTaken() that the surface is taken from a shown message.
    void setPhase(const Phase& phase);
    bool isSessionShown() const { return m_sessionShown; }
    // On a change: syncs the bar status, then, when hidden with a message still shown, emits
    // surfaceTaken().
    void setSessionShown(bool shown);
    int take() const { return m_take; }
    bool isHandsFree() const { return m_handsFree; }
    void setHandsFree(bool value);
    bool canCancelTakes() const { return m_canCancelTakes; }
    // On a change: syncs the bar status.
    void setCanCancelTakes(bool value);
    bool isPointerOver() const { return m_pointerOver; }
    void setPointerOver(bool value);

    // Prepares the model for a new take: take + 1, phase recording, hands-free as given, and
    // every per-take field of the parts cleared. The shown message, the tip clock, the card
    // counter, the utterance and the bar fields stay.
    void reset(bool handsFree);

    const std::optional<Target>& pointerTarget() const { return m_pointerTarget; }
    void setPointerTarget(const std::optional<Target>& target);

    // Frames in the pill's coordinates, reported by the views (framesChanged on a change, also
    // for the parts' frames).
    QRectF contentFrame() const { return m_contentFrame; }
    void setContentFrame(const QRectF& frame) { setFrame(m_contentFrame, frame); }
    QRectF tooltipFrame() const { return m_tooltipFrame; }
    void setTooltipFrame(const QRectF& frame) { setFrame(m_tooltipFrame, frame); }

    // --- Derived values ----------------------------------------------------------------------
    // "message-<take>-<message key>" while a message shows, else "recording-<take>": a measured
    // capsule width is reused only for the same content.
    QString capsuleKey() const;
    // The status words of a phase: transcribing, coaching, or the retry with its attempt.
    static std::optional<QString> statusWords(const Phase& phase);
    // The width of a status word with its trailing dots, at 12 pt medium.
    static double statusWordWidth(const QString& text);
    // The status chip offers a close control: always while coaching, else when takes can be
    // cancelled.
    bool statusClosable() const;

    // --- The projection onto the surface and the bar -----------------------------------------
    // What the bottom surface shows now.
    SurfaceState surface() const;
    MessageSpec messageSpec(const ShownMessage& message) const;
    static double celebrationTextWidth(const QStringList& words);
    // The celebration sentence and its quoted parts (the first three words at most).
    static std::pair<QString, QStringList> sentenceParts(const QStringList& words);
    // The room the style tag takes beside the capsule while recording.
    double styleTagShare() const;

    // Whether the pill takes the pointer now (by phase, cancelable takes and the message).
    bool isInteractive() const;
    // A card (tip, translation, pro tip) is on screen.
    bool cardOnScreen() const;
    // The status chips' close: dismisses the coaching while coaching, else cancels the takes.
    Q_INVOKABLE void closeStatus();

    Q_INVOKABLE void confirm() { Q_EMIT confirmRequested(); }
    Q_INVOKABLE void cancel() { Q_EMIT cancelRequested(); }

    // QML forms of the typed values above.
    BarState* barState() const { return m_bar; }
    CapsuleState* capsuleState() const { return m_capsule; }
    MicMenuState* micMenuState() const { return m_micMenu; }
    CardState* cardState() const { return m_card; }
    MessageState* messageState() const { return m_message; }
    QString phaseName() const { return m_phase.name(); }
    int retryAttempt() const { return m_phase.attempt(); }
    QString pointerTargetName() const;
    QString surfaceKindName() const;

Q_SIGNALS:
    void phaseChanged();
    void isSessionShownChanged();
    void takeChanged();
    void isHandsFreeChanged();
    void canCancelTakesChanged();
    void isPointerOverChanged();
    void capsuleKeyChanged();
    void pointerTargetChanged();
    // Anything the surface, isInteractive or cardOnScreen read may have changed.
    void surfaceChanged();

    // What the person asked of the pill; the session connects the ones it answers. Nothing
    // happens for a signal nobody connected.
    void cancelTakesRequested();
    // Something else took the surface from a shown message: a phase other than idle, or the
    // session's display ended (the change rules of setPhase and setSessionShown).
    void surfaceTaken();
    void confirmRequested();
    void cancelRequested();
    void dismissCoachingRequested();
    // A frame the views report changed (the pill's own or a part's).
    void framesChanged();

private:
    void setFrame(QRectF& field, const QRectF& frame);
    void syncBarStatus();
    // The bar's stage as a surface state (step one of the surface, and the status look).
    SurfaceState barBase() const;

    BarState* m_bar;
    CapsuleState* m_capsule;
    MicMenuState* m_micMenu;
    CardState* m_card;
    MessageState* m_message;

    Phase m_phase = Phase::idle();
    bool m_sessionShown;
    int m_take = 0;
    bool m_handsFree = false;
    bool m_canCancelTakes = false;
    bool m_pointerOver = false;
    std::optional<Target> m_pointerTarget;
    QRectF m_contentFrame;
    QRectF m_tooltipFrame;
};

} // namespace vq
