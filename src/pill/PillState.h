#pragma once

#include "core/Logger.h"
#include "dictation/SpeechNudge.h"
#include "pill/BarLayout.h"
#include "pill/BarSnapshot.h"
#include "pill/FloatBarApp.h"
#include "pill/PillValues.h"
#include "pill/SurfaceLayout.h"
#include "transforms/Transform.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <utility>

namespace vq {

// The one observable model between the dictation session, which owns it, and everything the pill
// panel draws: the recording capsule, the status line, the message line, the cards, the
// microphone menu, the tooltips and the resting floating bar. The session and the panel write
// its properties; the views read them and answer through its invokables, which emit the signals
// the session connects (a signal nobody connected does nothing). Main thread only.
//
// Every assignment through a setter notifies, equal values included. Plain fields (the frames the
// views report, barModel, countdownLead, utterance, saidInEnglish) notify nobody: the panel's
// pointer polling reads them on demand. A few rules run on change: see setPhase(),
// setSessionShown(), setBarResident() and setCanCancelTakes().
class PillState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dictation session owns the pill state.")

    // Session, take and phase.
    Q_PROPERTY(QString phase READ phaseName NOTIFY phaseChanged)
    Q_PROPERTY(int retryAttempt READ retryAttempt NOTIFY phaseChanged)
    Q_PROPERTY(bool isSessionShown READ isSessionShown NOTIFY isSessionShownChanged)
    Q_PROPERTY(int take READ take NOTIFY takeChanged)
    Q_PROPERTY(bool isHandsFree READ isHandsFree NOTIFY isHandsFreeChanged)
    Q_PROPERTY(bool canCancelTakes READ canCancelTakes NOTIFY canCancelTakesChanged)
    Q_PROPERTY(bool isPointerOver READ isPointerOver NOTIFY isPointerOverChanged)
    // Resting bar.
    Q_PROPERTY(bool barResident READ barResident NOTIFY barResidentChanged)
    Q_PROPERTY(QString barAnchor READ barAnchorName NOTIFY barAnchorChanged)
    Q_PROPERTY(bool barDragging READ barDragging NOTIFY barDraggingChanged)
    Q_PROPERTY(QDateTime hiddenNotice READ hiddenNoticeTime NOTIFY hiddenNoticeChanged)
    Q_PROPERTY(QString barStage READ barStageName NOTIFY barChanged)
    Q_PROPERTY(double barWake READ barWake NOTIFY barChanged)
    Q_PROPERTY(bool barHasStatus READ barHasStatus NOTIFY barChanged)
    Q_PROPERTY(QString barAppName READ barAppName NOTIFY barAppChanged)
    // The open sheet's name ("recent", "settings", "transforms", "hide"); empty without one.
    Q_PROPERTY(QString barSheet READ barSheetName NOTIFY barChanged)
    // Level meter, capsule and countdown.
    Q_PROPERTY(QList<float> levels READ levels NOTIFY levelsChanged)
    Q_PROPERTY(QString micSymbol READ micSymbol NOTIFY micSymbolChanged)
    Q_PROPERTY(QString styleTagText READ styleTagText NOTIFY styleTagChanged)
    // The tag's style category by its case name; empty without a tag.
    Q_PROPERTY(QString styleTagCategory READ styleTagCategory NOTIFY styleTagChanged)
    Q_PROPERTY(bool styleTagShown READ styleTagShown NOTIFY styleTagShownChanged)
    Q_PROPERTY(double styleTagWidth READ styleTagWidth WRITE setStyleTagWidth NOTIFY styleTagWidthChanged)
    Q_PROPERTY(QString capsuleKey READ capsuleKey NOTIFY capsuleKeyChanged)
    Q_PROPERTY(QVariant remainingSeconds READ remainingSecondsValue NOTIFY remainingSecondsChanged)
    Q_PROPERTY(QColor urgencyTint READ urgencyTintValue NOTIFY remainingSecondsChanged)
    Q_PROPERTY(QString nudgeWord READ nudgeWord NOTIFY nudgeChanged)
    Q_PROPERTY(QString nudgeHelp READ nudgeHelp NOTIFY nudgeChanged)
    // The nudge says the take stops soon: its word takes the stopping tint.
    Q_PROPERTY(bool nudgeStopping READ nudgeStopping NOTIFY nudgeChanged)
    Q_PROPERTY(bool gateQuiet READ gateQuiet NOTIFY gateQuietChanged)
    Q_PROPERTY(QString micQuietHint READ micQuietHintText NOTIFY micQuietHintChanged)
    Q_PROPERTY(bool micHintPickerOpen READ micHintPickerOpen WRITE setMicHintPickerOpen NOTIFY micHintPickerOpenChanged)
    // Microphone menu.
    Q_PROPERTY(bool micMenuOpen READ micMenuOpen NOTIFY micMenuChanged)
    Q_PROPERTY(QVariantList micMenuRows READ micMenuRows NOTIFY micMenuChanged)
    Q_PROPERTY(QString micMenuSelected READ micMenuSelected NOTIFY micMenuSelectedChanged)
    Q_PROPERTY(QString micMenuHovered READ micMenuHoveredText WRITE setMicMenuHoveredText NOTIFY micMenuHoveredChanged)
    // Coach card, chat and tips.
    Q_PROPERTY(bool isExpanded READ isExpanded WRITE setExpanded NOTIFY isExpandedChanged)
    Q_PROPERTY(int openedFinding READ openedFinding WRITE setOpenedFinding NOTIFY openedFindingChanged)
    Q_PROPERTY(int card READ card NOTIFY cardChanged)
    Q_PROPERTY(bool findingsPending READ findingsPending NOTIFY findingsPendingChanged)
    // The shown card's dwell countdown: whether one runs, the share left and the seconds left.
    Q_PROPERTY(bool hasTipClock READ hasTipClock NOTIFY tipClockChanged)
    Q_PROPERTY(double tipClockFraction READ tipClockFraction NOTIFY tipClockChanged)
    Q_PROPERTY(double tipClockSeconds READ tipClockSeconds NOTIFY tipClockChanged)
    Q_PROPERTY(bool tipClockRunning READ tipClockRunning NOTIFY tipClockChanged)
    Q_PROPERTY(bool isChatting READ isChatting NOTIFY isChattingChanged)
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)
    Q_PROPERTY(bool composerFocused READ composerFocused WRITE setComposerFocused NOTIFY composerFocusedChanged)
    Q_PROPERTY(bool isDictatingFollowUp READ isDictatingFollowUp NOTIFY isDictatingFollowUpChanged)
    Q_PROPERTY(bool isTranscribingFollowUp READ isTranscribingFollowUp NOTIFY isTranscribingFollowUpChanged)
    // The notice under the composer, empty when there is none.
    Q_PROPERTY(QString composerNotice READ composerNoticeText NOTIFY composerNoticeChanged)
    // Message and pointer.
    Q_PROPERTY(bool hasMessage READ hasMessage NOTIFY messageChanged)
    Q_PROPERTY(QString messageText READ messageText NOTIFY messageChanged)
    Q_PROPERTY(QString messageDetail READ messageDetailText NOTIFY messageChanged)
    Q_PROPERTY(
        bool messageDetailShown READ messageDetailShown WRITE setMessageDetailShown NOTIFY messageDetailShownChanged)
    Q_PROPERTY(QString pointerTarget READ pointerTargetName NOTIFY pointerTargetChanged)
    // The projection: which surface shows, and whether the pill takes the pointer.
    Q_PROPERTY(QString surfaceKind READ surfaceKindName NOTIFY surfaceChanged)
    Q_PROPERTY(bool isInteractive READ isInteractive NOTIFY surfaceChanged)
    Q_PROPERTY(bool cardOnScreen READ cardOnScreen NOTIFY surfaceChanged)
    // Frames the views report (plain: reading them wakes nobody).
    Q_PROPERTY(QRectF contentFrame READ contentFrame WRITE setContentFrame)
    Q_PROPERTY(QRectF tooltipFrame READ tooltipFrame WRITE setTooltipFrame)
    Q_PROPERTY(QRectF messageDetailFrame READ messageDetailFrame WRITE setMessageDetailFrame)
    Q_PROPERTY(QRectF holdTipFrame READ holdTipFrame WRITE setHoldTipFrame)
    Q_PROPERTY(QRectF micMenuFrame READ micMenuFrame WRITE setMicMenuFrame)

public:
    using Phase = PillPhase;
    using Target = PillTarget;
    using ShownMessage = vq::ShownMessage;
    using TipClock = vq::TipClock;
    using MicMenuRow = vq::MicMenuRow;
    using StyleTag = vq::StyleTag;
    using CapsuleMeasure = vq::CapsuleMeasure;

    static constexpr int kLevelCount = 14;
    static constexpr float kLevelFloor = 0.06f;
    static constexpr int kCountdownLead = 60;
    static constexpr int kRetryAttempts = 3;
    static constexpr double kFlashSeconds = BarModel::kFlashSeconds;

    // The capsule's rest items and stopping surface.
    static QColor stoppingTint() { return QColor(255, 154, 61); }

    explicit PillState(bool sessionShown = false, QObject* parent = nullptr);
    ~PillState() override;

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
    // every per-take field cleared. The shown message, the tip clock, the card counter, the
    // utterance and the bar fields stay.
    void reset(bool handsFree);
    // Appends one meter level (never below the floor), dropping the oldest: always 14 entries.
    void pushLevel(float level);
    // Closes the follow-up chat.
    void endChat();

    // --- Resting bar -------------------------------------------------------------------------
    bool barResident() const { return m_barResident; }
    // On a change: syncs the bar status.
    void setBarResident(bool value);
    BarAnchor barAnchor() const { return m_barAnchor; }
    void setBarAnchor(BarAnchor anchor);
    bool barDragging() const { return m_barDragging; }
    void setBarDragging(bool value);
    const std::optional<QDateTime>& hiddenNotice() const { return m_hiddenNotice; }
    void setHiddenNotice(const std::optional<QDateTime>& until);
    // The bar's whole mutable state, advanced in place by the panel's pointer samples; views see
    // it only through bar(), republished by publishBar().
    BarModel& barModel() { return m_barModel; }
    const BarModel& barModel() const { return m_barModel; }
    const BarSnapshot& bar() const { return m_bar; }
    // For previews only (the onboarding's floating-bar screen): the live model publishes through
    // publishBar().
    void setPreviewBar(const BarSnapshot& snapshot);
    const std::optional<FloatBarApp>& barApp() const { return m_barApp; }
    void setBarApp(const std::optional<FloatBarApp>& app);
    const std::optional<ProTip>& barTip() const { return m_barTip; }
    void setBarTip(const std::optional<ProTip>& tip);

    // --- Level meter, capsule and countdown --------------------------------------------------
    const QList<float>& levels() const { return m_levels; }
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

    // --- Microphone menu ---------------------------------------------------------------------
    const std::optional<QList<MicMenuRow>>& micMenu() const { return m_micMenu; }
    void setMicMenu(const std::optional<QList<MicMenuRow>>& rows);
    const QString& micMenuSelected() const { return m_micMenuSelected; }
    void setMicMenuSelected(const QString& id);
    const std::optional<QString>& micMenuHovered() const { return m_micMenuHovered; }
    void setMicMenuHovered(const std::optional<QString>& id);
    // Hit areas of the rows and of the whole menu (plain).
    QHash<QString, QRectF> micMenuRowFrames;
    Q_INVOKABLE void reportMicMenuRowFrame(const QString& id, const QRectF& frame)
    {
        micMenuRowFrames.insert(id, frame);
    }

    // --- Coach card, chat and tips -----------------------------------------------------------
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool value);
    int openedFinding() const { return m_openedFinding; }
    void setOpenedFinding(int index);
    int card() const { return m_card; }
    void setCard(int counter);
    bool findingsPending() const { return m_findingsPending; }
    void setFindingsPending(bool value);
    // Text of the take the shown tip is about, and the words already said in English (plain).
    QString utterance;
    QStringList saidInEnglish;
    const std::optional<TipClock>& tipClock() const { return m_tipClock; }
    void setTipClock(const std::optional<TipClock>& clock);
    bool hasTipClock() const { return m_tipClock.has_value(); }
    double tipClockFraction() const { return m_tipClock ? m_tipClock->fraction : 0; }
    double tipClockSeconds() const { return m_tipClock ? m_tipClock->secondsLeft : 0; }
    bool tipClockRunning() const { return m_tipClock && m_tipClock->running; }
    const std::optional<ProTip>& holdTip() const { return m_holdTip; }
    void setHoldTip(const std::optional<ProTip>& tip);
    const std::optional<ProTip>& lineTip() const { return m_lineTip; }
    void setLineTip(const std::optional<ProTip>& tip);
    bool isChatting() const { return m_chatting; }
    void setChatting(bool value);
    const QList<CoachChatTurn>& chat() const { return m_chat; }
    void setChat(const QList<CoachChatTurn>& turns);
    const QString& draft() const { return m_draft; }
    void setDraft(const QString& text);
    bool composerFocused() const { return m_composerFocused; }
    void setComposerFocused(bool value);
    bool isDictatingFollowUp() const { return m_dictatingFollowUp; }
    void setDictatingFollowUp(bool value);
    bool isTranscribingFollowUp() const { return m_transcribingFollowUp; }
    void setTranscribingFollowUp(bool value);
    const std::optional<QString>& composerNotice() const { return m_composerNotice; }
    QString composerNoticeText() const { return m_composerNotice.value_or(QString()); }
    void setComposerNotice(const std::optional<QString>& notice);
    const std::optional<QString>& correction() const { return m_correction; }
    void setCorrection(const std::optional<QString>& text);
    const std::optional<QString>& correctionNotice() const { return m_correctionNotice; }
    void setCorrectionNotice(const std::optional<QString>& notice);

    // --- Message and pointer -----------------------------------------------------------------
    const std::optional<ShownMessage>& message() const { return m_message; }
    void setMessage(const std::optional<ShownMessage>& message);
    bool messageDetailShown() const { return m_messageDetailShown; }
    void setMessageDetailShown(bool value);
    const std::optional<Target>& pointerTarget() const { return m_pointerTarget; }
    void setPointerTarget(const std::optional<Target>& target);

    // Frames in the pill's coordinates, reported by the views (framesChanged on a change).
    QRectF contentFrame() const { return m_contentFrame; }
    void setContentFrame(const QRectF& frame) { setFrame(m_contentFrame, frame); }
    QRectF tooltipFrame() const { return m_tooltipFrame; }
    void setTooltipFrame(const QRectF& frame) { setFrame(m_tooltipFrame, frame); }
    QRectF messageDetailFrame() const { return m_messageDetailFrame; }
    void setMessageDetailFrame(const QRectF& frame) { setFrame(m_messageDetailFrame, frame); }
    QRectF holdTipFrame() const { return m_holdTipFrame; }
    void setHoldTipFrame(const QRectF& frame) { setFrame(m_holdTipFrame, frame); }
    QRectF micMenuFrame() const { return m_micMenuFrame; }
    void setMicMenuFrame(const QRectF& frame) { setFrame(m_micMenuFrame, frame); }
    // The frame of the open bar's label card, which keeps the bar open while the pointer is on it.
    void setBarLabelFrame(const QRectF& frame) { setFrame(m_barModel.labelFrame, frame); }

    // --- Derived values ----------------------------------------------------------------------
    // "message-<take>-<message key>" while a message shows, else "recording-<take>": a measured
    // capsule width is reused only for the same content.
    QString capsuleKey() const;
    // The nudge's word in the capsule and its help line (the nudge target's tooltip).
    std::optional<std::pair<QString, QString>> nudgeText() const;
    // The countdown's colour: yellow at the lead, orange half-way, red at 0; none without a
    // countdown.
    std::optional<QColor> urgencyTint() const;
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
    // The measured capsule width for `key`, when the measure is for that key.
    std::optional<double> measuredCapsule(const QString& key) const;
    // The layout of the current anchor in the fixed 800 x 620 panel.
    BarLayout barLayout() const { return BarLayout::make(m_barAnchor); }

    // Publishes the bar model's snapshot at `now` (system uptime seconds) when it differs from
    // the published one: emits barOpened() when the bar has just opened, and clears a bar tip
    // whose button went away or that a new sheet covers. The only way a snapshot is published
    // besides the status sync.
    void publishBar(double now);
    // Puts the bar to rest (no hover, label, sheet or hold) and publishes it.
    Q_INVOKABLE void restBar();
    // Opens `sheet`, or closes it when it is the open one; the settings sheet also tells
    // barAppSheetToggled(), both ways.
    void toggleBarSheet(BarSheet sheet);
    // Pastes recent text from the bar through onBarPaste: a success flashes the paste button and
    // closes the sheet; a failure only closes an open sheet. True when something was pasted.
    Q_INVOKABLE bool pasteFromBar(int count, int offset, const QString& origin);

    // A shown message wants the pointer: it is sticky, has an action or has a detail card.
    bool messageTakesPointer() const;
    // Whether the pill takes the pointer now (by phase, cancelable takes and the message).
    bool isInteractive() const;
    // A card (tip, translation, pro tip) is on screen.
    bool cardOnScreen() const;
    // The status chips' close: dismisses the coaching while coaching, else cancels the takes.
    Q_INVOKABLE void closeStatus();

    // --- What the person asks of the pill: the views call these, each emits its signal ---------
    // Pastes recent takes for the bar (count, offset): true when there was text to paste. The one
    // answer the pill needs of its owner, so a function the session installs rather than a
    // signal; none pastes nothing.
    std::function<bool(int, int)> onBarPaste;

    Q_INVOKABLE void hideBar(double seconds) { Q_EMIT hideBarRequested(seconds); }
    Q_INVOKABLE void openCelebration() { Q_EMIT openCelebrationRequested(); }
    Q_INVOKABLE void barDictate() { Q_EMIT barDictateRequested(); }
    Q_INVOKABLE void barTransform(const QString& transform);
    Q_INVOKABLE void toggleBarSheetNamed(const QString& sheet);
    // The open sheet was drawn at `frame` (the pointer keeps the bar open over it).
    Q_INVOKABLE void reportSheetFrame(const QRectF& frame) { setFrame(m_barModel.sheetFrame, frame); }
    Q_INVOKABLE void pickMicrophone() { Q_EMIT pickMicrophoneRequested(); }
    Q_INVOKABLE void chooseMicrophone(const QString& id) { Q_EMIT chooseMicrophoneRequested(id); }
    Q_INVOKABLE void dismissMicMenu() { Q_EMIT dismissMicMenuRequested(); }
    Q_INVOKABLE void openChat() { Q_EMIT openChatRequested(); }
    Q_INVOKABLE void closeChat() { Q_EMIT closeChatRequested(); }
    Q_INVOKABLE void askFollowUp(const QString& question) { Q_EMIT askFollowUpRequested(question); }
    Q_INVOKABLE void dictateFollowUp() { Q_EMIT dictateFollowUpRequested(); }
    // The shown message's action; nothing without a message or an action.
    Q_INVOKABLE void messageAction();
    Q_INVOKABLE void dismissMessage() { Q_EMIT dismissMessageRequested(); }
    Q_INVOKABLE void confirm() { Q_EMIT confirmRequested(); }
    Q_INVOKABLE void cancel() { Q_EMIT cancelRequested(); }
    Q_INVOKABLE void tipEngaged() { Q_EMIT cardEngaged(); }
    Q_INVOKABLE void dismissTip() { Q_EMIT dismissTipRequested(); }
    Q_INVOKABLE void seeMore() { Q_EMIT seeMoreRequested(); }
    Q_INVOKABLE void seeTranslation(const QUuid& entry) { Q_EMIT seeTranslationRequested(entry); }
    Q_INVOKABLE void proTipNotNow() { Q_EMIT proTipNotNowRequested(); }
    Q_INVOKABLE void proTipAct() { Q_EMIT proTipActRequested(); }
    Q_INVOKABLE void replaceSelection() { Q_EMIT replaceSelectionRequested(); }
    Q_INVOKABLE void copyCorrection() { Q_EMIT copyCorrectionRequested(); }

    // QML forms of the typed values above.
    QString phaseName() const { return m_phase.name(); }
    int retryAttempt() const { return m_phase.attempt(); }
    QString barAnchorName() const { return toWire(m_barAnchor); }
    QDateTime hiddenNoticeTime() const { return m_hiddenNotice.value_or(QDateTime()); }
    QString barStageName() const;
    double barWake() const { return m_bar.stage.clampedAmount(); }
    bool barHasStatus() const { return m_bar.status.has_value(); }
    QString barAppName() const { return m_barApp ? m_barApp->name : QString(); }
    QString barSheetName() const;
    QString styleTagText() const { return m_styleTag ? m_styleTag->text : QString(); }
    QString styleTagCategory() const { return m_styleTag ? toWire(m_styleTag->category) : QString(); }
    QVariant remainingSecondsValue() const;
    QColor urgencyTintValue() const { return urgencyTint().value_or(QColor()); }
    QString nudgeWord() const;
    QString nudgeHelp() const;
    bool nudgeStopping() const { return m_nudge && m_nudge->kind() == SpeechNudge::Kind::stopping; }
    QString micQuietHintText() const { return m_micQuietHint.value_or(QString()); }
    bool micMenuOpen() const { return m_micMenu.has_value(); }
    QVariantList micMenuRows() const;
    QString micMenuHoveredText() const { return m_micMenuHovered.value_or(QString()); }
    void setMicMenuHoveredText(const QString& id);
    bool hasMessage() const { return m_message.has_value(); }
    QString messageText() const { return m_message ? m_message->text : QString(); }
    QString messageDetailText() const { return m_message ? m_message->detail.value_or(QString()) : QString(); }
    QString pointerTargetName() const;
    QString surfaceKindName() const;

Q_SIGNALS:
    void phaseChanged();
    void isSessionShownChanged();
    void takeChanged();
    void isHandsFreeChanged();
    void canCancelTakesChanged();
    void isPointerOverChanged();
    void barResidentChanged();
    void barAnchorChanged();
    void barDraggingChanged();
    void hiddenNoticeChanged();
    void barChanged();
    void barAppChanged();
    void barTipChanged();
    void levelsChanged();
    void micSymbolChanged();
    void styleTagChanged();
    void styleTagShownChanged();
    void styleTagWidthChanged();
    void capsuleMeasureChanged();
    void capsuleKeyChanged();
    void remainingSecondsChanged();
    void nudgeChanged();
    void gateQuietChanged();
    void micQuietHintChanged();
    void micHintPickerOpenChanged();
    void micMenuChanged();
    void micMenuSelectedChanged();
    void micMenuHoveredChanged();
    void isExpandedChanged();
    void openedFindingChanged();
    void cardChanged();
    void findingsPendingChanged();
    void tipClockChanged();
    void holdTipChanged();
    void lineTipChanged();
    void isChattingChanged();
    void chatChanged();
    void draftChanged();
    void composerFocusedChanged();
    void isDictatingFollowUpChanged();
    void isTranscribingFollowUpChanged();
    void composerNoticeChanged();
    void correctionChanged();
    void correctionNoticeChanged();
    void messageChanged();
    void messageDetailShownChanged();
    void pointerTargetChanged();
    // Anything the surface, isInteractive or cardOnScreen read may have changed.
    void surfaceChanged();

    // What the person asked of the pill, and what happened to it; the session connects the ones
    // it answers (the panel hideBarRequested and barAppSheetToggled). Nothing happens for a
    // signal nobody connected.
    void hideBarRequested(double seconds);
    void cancelTakesRequested();
    void openCelebrationRequested();
    void barDictateRequested();
    void barTransformRequested(vq::Transform transform);
    // The settings sheet of the bar was opened or closed.
    void barAppSheetToggled();
    // A published bar snapshot has just opened.
    void barOpened();
    void pickMicrophoneRequested();
    void chooseMicrophoneRequested(const QString& rowId);
    void dismissMicMenuRequested();
    void openChatRequested();
    void closeChatRequested();
    void askFollowUpRequested(const QString& question);
    void dictateFollowUpRequested();
    void messageActionRequested(vq::MessageAction action);
    void dismissMessageRequested();
    // Something else took the surface from a shown message: a phase other than idle, or the
    // session's display ended (the change rules of setPhase and setSessionShown).
    void surfaceTaken();
    void confirmRequested();
    void cancelRequested();
    // The person engaged the shown card.
    void cardEngaged();
    void dismissTipRequested();
    void dismissCoachingRequested();
    void seeMoreRequested();
    void seeTranslationRequested(const QUuid& entry);
    void proTipNotNowRequested();
    void proTipActRequested();
    void replaceSelectionRequested();
    void copyCorrectionRequested();
    // A frame the views report changed.
    void framesChanged();

private:
    void setFrame(QRectF& field, const QRectF& frame)
    {
        if (field == frame && field.isEmpty() == frame.isEmpty())
            return;
        field = frame;
        Q_EMIT framesChanged();
    }
    template <class T, class Signal>
    void assign(T& field, const T& value, Signal changed)
    {
        field = value;
        Q_EMIT(this->*changed)();
    }
    void syncBarStatus();
    // The bar's stage as a surface state (step one of the surface, and the status look).
    SurfaceState barBase() const;

    Logger m_log{QStringLiteral("FloatBar")};

    Phase m_phase = Phase::idle();
    bool m_sessionShown;
    int m_take = 0;
    bool m_handsFree = false;
    bool m_canCancelTakes = false;
    bool m_pointerOver = false;

    bool m_barResident = false;
    BarAnchor m_barAnchor = BarAnchor::center;
    bool m_barDragging = false;
    std::optional<QDateTime> m_hiddenNotice;
    BarModel m_barModel;
    BarSnapshot m_bar;
    std::optional<FloatBarApp> m_barApp;
    std::optional<ProTip> m_barTip;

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

    std::optional<QList<MicMenuRow>> m_micMenu;
    QString m_micMenuSelected;
    std::optional<QString> m_micMenuHovered;
    QRectF m_micMenuFrame;

    bool m_expanded = false;
    int m_openedFinding = 0;
    int m_card = 0;
    bool m_findingsPending = false;
    std::optional<TipClock> m_tipClock;
    std::optional<ProTip> m_holdTip;
    std::optional<ProTip> m_lineTip;
    bool m_chatting = false;
    QList<CoachChatTurn> m_chat;
    QString m_draft;
    bool m_composerFocused = false;
    bool m_dictatingFollowUp = false;
    bool m_transcribingFollowUp = false;
    std::optional<QString> m_composerNotice;
    std::optional<QString> m_correction;
    std::optional<QString> m_correctionNotice;

    std::optional<ShownMessage> m_message;
    bool m_messageDetailShown = false;
    std::optional<Target> m_pointerTarget;
    QRectF m_contentFrame;
    QRectF m_tooltipFrame;
    QRectF m_messageDetailFrame;
    QRectF m_holdTipFrame;
};

} // namespace vq
