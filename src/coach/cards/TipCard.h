#pragma once

#include "coach/cards/ChatTurnsModel.h"
#include "coach/cards/FindingsModel.h"
#include "coach/cards/FindingsStackMetrics.h"
#include "coach/findings/BriefText.h"
#include "coach/findings/CoachTip.h"
#include "pill/surface/CardState.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

// What the coach's card on the pill shows for one coached take: the collapsed line (the lead
// finding in a few words), or the expanded card with its header, the findings, and the
// correction actions or the link to all suggestions. The view draws these values and reports
// what the person does through the signals; the session acts on them. Given the pill's card state,
// the card follows the pill's phase and the card's state, and what the person does goes to the
// state's calls.
class TipCard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vq::CardState* cardState READ cardState WRITE setCardState NOTIFY cardStateChanged)
    Q_PROPERTY(FindingsModel* findings READ findings CONSTANT)
    Q_PROPERTY(vq::FindingsStackMetrics metrics READ metrics CONSTANT)
    Q_PROPERTY(bool expanded READ expanded NOTIFY changed)
    Q_PROPERTY(bool chatting READ chatting NOTIFY changed)
    Q_PROPERTY(ChatTurnsModel* turns READ turns CONSTANT)
    Q_PROPERTY(qreal expandedWidth READ expandedWidth NOTIFY changed)
    Q_PROPERTY(QString kind READ kindName NOTIFY changed)
    Q_PROPERTY(QString kindSymbol READ kindSymbol NOTIFY changed)
    Q_PROPERTY(QString kindLabel READ kindLabelText NOTIFY changed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    // The collapsed line's brief (BriefText::toVariant) and its words.
    Q_PROPERTY(QVariantMap line READ line NOTIFY changed)
    Q_PROPERTY(QString lineText READ lineText NOTIFY changed)
    Q_PROPERTY(bool showsChip READ showsChip NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(QString seeAllText READ seeAllText NOTIFY changed)
    Q_PROPERTY(bool showsCorrection READ showsCorrection NOTIFY changed)
    Q_PROPERTY(QString correctionNotice READ correctionNotice NOTIFY changed)
    Q_PROPERTY(bool showsBrowseHint READ showsBrowseHint NOTIFY changed)
    Q_PROPERTY(bool findingsPending READ findingsPending NOTIFY changed)
public:
    static constexpr qreal kCollapsedHeight = 34;
    static constexpr qreal kCollapsedMaxWidth = 560;
    static constexpr qreal kDetailsWidth = 436;
    static constexpr qreal kChatWidth = 300;
    static constexpr qreal kChatGap = 15;
    static constexpr qreal kSidePadding = 18;

    explicit TipCard(QObject* parent = nullptr);

    // A new card: the lead tip, its asides, how many more findings the take has, and the take's
    // text. The opened finding goes back to the first.
    void show(const CoachTip& tip, const QList<CoachAside>& also, int more, const QString& utterance);
    void setExpanded(bool expanded);
    void setChatting(bool chatting);
    void setOpenedFinding(int index);
    void setCorrection(const std::optional<QString>& correction, const std::optional<QString>& notice);

    CardState* cardState() const { return m_state; }
    void setCardState(CardState* state);

    FindingsModel* findings() { return &m_findings; }
    FindingsStackMetrics metrics() const { return FindingsStackMetrics::pill(); }
    bool expanded() const { return m_expanded; }
    bool chatting() const { return m_chatting; }
    // 472 without the chat column, 787 with it.
    qreal expandedWidth() const;
    QString kindName() const { return toWire(m_tip.kind); }
    QString kindSymbol() const { return FindingsModel::symbolOf(m_tip.kind); }
    QString kindLabelText() const { return kindLabel(m_tip.kind); }
    QString headline() const { return m_tip.headline; }
    QVariantMap line() const { return m_line.toVariant(); }
    QString lineText() const { return m_line.plain(); }
    // The category chip names a lone finding; two or more are counted instead.
    bool showsChip() const { return m_findings.rowCount() < 2; }
    QString countText() const;
    QString seeAllText() const;
    bool showsCorrection() const { return m_correction.has_value() || m_notice.has_value(); }
    QString correctionNotice() const { return m_notice.value_or(QString()); }
    bool showsBrowseHint() const { return m_findings.rowCount() >= 2; }
    int more() const { return m_more; }
    // More findings of the take are on their way.
    bool findingsPending() const { return m_pending; }

    // The follow-up chat's turns.
    ChatTurnsModel* turns() { return &m_turns; }

    // What the view reports.
    Q_INVOKABLE void engage();
    Q_INVOKABLE void dismiss() { Q_EMIT dismissRequested(); }
    Q_INVOKABLE void seeAll() { Q_EMIT seeAllRequested(); }
    Q_INVOKABLE void replace() { Q_EMIT replaceRequested(); }
    Q_INVOKABLE void copy() { Q_EMIT copyRequested(); }
    Q_INVOKABLE void openChat() { Q_EMIT openChatRequested(); }
    Q_INVOKABLE void closeChat() { Q_EMIT closeChatRequested(); }
    // A click on a collapsed row.
    Q_INVOKABLE void openFinding(int index);

Q_SIGNALS:
    void cardStateChanged();
    void changed();
    void engaged();
    void dismissRequested();
    void seeAllRequested();
    void replaceRequested();
    void copyRequested();
    void openChatRequested();
    void closeChatRequested();
    void openedFindingPicked(int index);

private:
    // The pill's phase and card state, taken over.
    void follow();
    void followState();

    QPointer<CardState> m_state;
    QList<QMetaObject::Connection> m_links;
    FindingsModel m_findings;
    ChatTurnsModel m_turns;
    CoachTip m_tip;
    BriefText m_line;
    int m_more = 0;
    bool m_expanded = false;
    bool m_chatting = false;
    bool m_pending = false;
    std::optional<QString> m_correction;
    std::optional<QString> m_notice;
};

} // namespace vq
