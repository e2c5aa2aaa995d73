#pragma once

#include "coach/LearningOverview.h"
#include "coach/pages/CoachRows.h"
#include "coach/pages/InsightCopy.h"
#include "history/HistoryEntry.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

// The coach's overview tab: the cards of the learning overview in the feed's fixed order, each
// section left out when its card is missing or of another shape. Filled from the report each time
// it changes; texts from the service are passed on as they came, for plain-text views.
class CoachOverview : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the coach pages")
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool belowThreshold READ belowThreshold NOTIFY changed)
    // The week banner's sentence; empty without a "this-week" sentence.
    Q_PROPERTY(QString weekSentence READ weekSentence NOTIFY changed)
    // Roles: text, warm.
    Q_PROPERTY(vq::CoachRows* chips READ chips CONSTANT)
    // The headline figures. Roles: insightId, value, label, delta, good.
    Q_PROPERTY(vq::CoachRows* tiles READ tiles CONSTANT)
    // Rows of one or two cards. Role: cards, a list of maps with insightId, title, detail, kind
    // ("stat", "sentence", "series", "calendar" or "list"), valueText (stat), sentence, chart
    // (series: see InsightChart::barsAndLineView), cells (calendar: InsightChart::calendarView)
    // and rows (list: see InsightCopy::rowItems).
    Q_PROPERTY(vq::CoachRows* sections READ sections CONSTANT)
    // The focus row's cards: habitId, label, line; an empty map when the card is left out.
    Q_PROPERTY(QVariantMap oneThing READ oneThing NOTIFY changed)
    Q_PROPERTY(QVariantMap fixed READ fixed NOTIFY changed)
    // The step-up card: label, text; an empty map without a "one-step-up" sentence.
    Q_PROPERTY(QVariantMap stepUp READ stepUp NOTIFY changed)
    // The best-sentence card: quote, when; an empty map when no take of the history is the best
    // sentence's.
    Q_PROPERTY(QVariantMap best READ best NOTIFY changed)
public:
    explicit CoachOverview(QObject* parent = nullptr);

    // Shows `overview` (nothing: not loaded). `appName` names the applications of "by-app".
    // `history`: the account's takes, newest first, where the best sentence is looked up.
    void show(const std::optional<LearningOverview>& overview, const InsightCopy::AppNamer& appName = {},
              const QList<HistoryEntry>& history = {});

    bool loaded() const { return m_loaded; }
    bool belowThreshold() const { return m_belowThreshold; }
    QString weekSentence() const { return m_weekSentence; }
    CoachRows* chips() { return &m_chips; }
    CoachRows* tiles() { return &m_tiles; }
    CoachRows* sections() { return &m_sections; }
    QVariantMap oneThing() const { return m_oneThing; }
    QVariantMap fixed() const { return m_fixed; }
    QVariantMap stepUp() const { return m_stepUp; }
    QVariantMap best() const { return m_best; }

    // The pills under the week sentence: the level, the speed, the top slip (warm) and the wins
    // of the last seven days, each when its card has what it needs.
    static QList<QVariantMap> chipsOf(const LearningOverview& overview);
    // The one-thing card's count line: the trend against last week when "lastWeek" is a number
    // above 0 whose whole part differs from the count, else the count alone.
    static QString oneThingLine(const Insight::Row& row);

Q_SIGNALS:
    void changed();

private:
    QVariantMap card(const LearningOverview& overview, const QString& id, const InsightCopy::AppNamer& appName) const;

    bool m_loaded = false;
    bool m_belowThreshold = false;
    QString m_weekSentence;
    CoachRows m_chips{{"text", "warm"}};
    CoachRows m_tiles{{"insightId", "value", "label", "delta", "good"}};
    CoachRows m_sections{{"cards"}};
    QVariantMap m_oneThing;
    QVariantMap m_fixed;
    QVariantMap m_stepUp;
    QVariantMap m_best;
};

} // namespace vq
