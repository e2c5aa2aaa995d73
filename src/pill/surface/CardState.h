#pragma once

#include "pill/PillValues.h"

#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

// The pill's cards: the shown card's counter, expansion, opened finding and dwell countdown, the
// pro tips over the capsule and the status line, the follow-up chat with its composer, and the
// correction the proofread card offers. The coach, the cards and the session write it; the card
// views read it and answer through the invokables, which emit the signals the session connects.
// Main thread only. Every assignment through a setter notifies, equal values included (the
// draft excepted); utterance and saidInEnglish are plain.
class CardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The pill state owns its card.")

    Q_PROPERTY(bool isExpanded READ isExpanded WRITE setExpanded NOTIFY isExpandedChanged)
    Q_PROPERTY(int openedFinding READ openedFinding WRITE setOpenedFinding NOTIFY openedFindingChanged)
    Q_PROPERTY(int counter READ counter NOTIFY counterChanged)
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
    // The hold tip's frame in the pill's coordinates (plain: reading it wakes nobody).
    Q_PROPERTY(QRectF holdTipFrame READ holdTipFrame WRITE setHoldTipFrame)

public:
    using TipClock = vq::TipClock;

    explicit CardState(QObject* parent = nullptr);
    ~CardState() override;

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool value);
    int openedFinding() const { return m_openedFinding; }
    void setOpenedFinding(int index);
    // Counts the cards shown, so a view knows a new card from the same one.
    int counter() const { return m_counter; }
    void setCounter(int counter);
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
    // A changed draft notifies and takes the composer's notice away; an equal one does nothing.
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
    QRectF holdTipFrame() const { return m_holdTipFrame; }
    void setHoldTipFrame(const QRectF& frame);
    // The pill's phase, for the cards that show what it holds (the coach's tip, a translated take,
    // a pro tip); the pill state sets it with its own.
    const PillPhase& phase() const { return m_phase; }
    void setPhase(const PillPhase& phase);

    // Closes the follow-up chat.
    void endChat();

    Q_INVOKABLE void openChat() { Q_EMIT openChatRequested(); }
    Q_INVOKABLE void closeChat() { Q_EMIT closeChatRequested(); }
    Q_INVOKABLE void askFollowUp(const QString& question) { Q_EMIT askFollowUpRequested(question); }
    Q_INVOKABLE void dictateFollowUp() { Q_EMIT dictateFollowUpRequested(); }
    Q_INVOKABLE void tipEngaged() { Q_EMIT cardEngaged(); }
    Q_INVOKABLE void dismissTip() { Q_EMIT dismissTipRequested(); }
    Q_INVOKABLE void seeMore() { Q_EMIT seeMoreRequested(); }
    Q_INVOKABLE void seeTranslation(const QUuid& entry) { Q_EMIT seeTranslationRequested(entry); }
    Q_INVOKABLE void proTipNotNow() { Q_EMIT proTipNotNowRequested(); }
    Q_INVOKABLE void proTipAct() { Q_EMIT proTipActRequested(); }
    Q_INVOKABLE void replaceSelection() { Q_EMIT replaceSelectionRequested(); }
    Q_INVOKABLE void copyCorrection() { Q_EMIT copyCorrectionRequested(); }

Q_SIGNALS:
    void isExpandedChanged();
    void openedFindingChanged();
    void counterChanged();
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
    // The hold tip's reported frame changed.
    void framesChanged();
    void phaseChanged();

    void openChatRequested();
    void closeChatRequested();
    void askFollowUpRequested(const QString& question);
    void dictateFollowUpRequested();
    // The person engaged the shown card.
    void cardEngaged();
    void dismissTipRequested();
    void seeMoreRequested();
    void seeTranslationRequested(const QUuid& entry);
    void proTipNotNowRequested();
    void proTipActRequested();
    void replaceSelectionRequested();
    void copyCorrectionRequested();

private:
    bool m_expanded = false;
    int m_openedFinding = 0;
    int m_counter = 0;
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
    QRectF m_holdTipFrame;
    PillPhase m_phase = PillPhase::idle();
};

} // namespace vq
