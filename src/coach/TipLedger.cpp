/*
 * Turns what became of a tip into the next ledger, and carries the ledger to and from JSON.
 * applying works on a copy: a dismissal or an acted tip touches only counts and retirement, while
 * a budgeted showing also feeds the day lists and the last showing that the pacing reads. One
 * field table serves both writing and reading.
 */
#include "coach/TipLedger.h"

#include "coach/findings/TipRegistry.h"
#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace vq {

const TipLedger& TipLedger::empty()
{
    static const TipLedger e;
    return e;
}

namespace {

constexpr qsizetype kDaysKept = 7;

} // namespace

TipLedger TipLedger::applying(Outcome outcome, ProTipID id, const TipNow& now) const
{
    TipLedger next = *this;
    const QString key = toWire(id);
    switch (outcome) {
    case Outcome::dismissed:
        // A missing key starts at 0, so the first dismissal makes 1 and the second retires the
        // tip.
        if (++next.dismissals[key] >= 2)
            next.retired.insert(key);
        return next;
    case Outcome::acted: next.retired.insert(key); return next;
    case Outcome::shown: break;
    }
    const qint64 shown = ++next.showings[key];
    const TipDef& def = TipRegistry::def(id);
    // An exempt tip leaves before the day records, so it uses none of the daily budget and does
    // not restart the spacing.
    if (def.budgetExempt) {
        next.retired.insert(key);
        return next;
    }
    next.shownDays[now.today].append(key);
    next.lastShownAt = now.seconds();
    if (def.trigger.isAmbient() && !next.ambientDays.contains(now.today))
        next.ambientDays.append(now.today);
    if (shown >= 3)
        next.retired.insert(key);
    // QMap keeps its day keys sorted, and their text order is their date order.
    while (next.shownDays.size() > kDaysKept)
        next.shownDays.erase(next.shownDays.begin());
    // Sorted first, so that the days cut from the front are the oldest.
    std::sort(next.ambientDays.begin(), next.ambientDays.end());
    if (next.ambientDays.size() > kDaysKept)
        next.ambientDays.remove(0, next.ambientDays.size() - kDaysKept);
    return next;
}

namespace {

// Every member is read leniently: a ledger that lost a member keeps the others.
constexpr auto kLedgerFields = Json::fields<TipLedger>(
    "a tip ledger",
    Json::lenient("retired", &TipLedger::retired)
        .readAs<QStringList>([](const QStringList& ids) { return QSet<QString>(ids.begin(), ids.end()); })
        .writeAs([](const QSet<QString>& ids) {
            // A set has no fixed order; sorting gives the same ids the same text.
            QStringList sorted(ids.begin(), ids.end());
            std::sort(sorted.begin(), sorted.end());
            return sorted;
        }),
    Json::lenient("dismissals", &TipLedger::dismissals), Json::lenient("showings", &TipLedger::showings),
    Json::lenient("shownDays", &TipLedger::shownDays), Json::lenient("lastShownAt", &TipLedger::lastShownAt),
    Json::lenient("ambientDays", &TipLedger::ambientDays));

} // namespace

std::optional<QByteArray> TipLedger::toJson() const
{
    // JSON has no number for infinity or NaN, so such a ledger is refused whole.
    if (lastShownAt && !std::isfinite(*lastShownAt))
        return std::nullopt;
    return QJsonDocument(kLedgerFields.write(*this)).toJson(QJsonDocument::Compact);
}

Decoded<TipLedger> TipLedger::fromJson(const QJsonValue& json) { return kLedgerFields.read(json); }

} // namespace vq
