#include "coach/TipLedger.h"

#include "coach/TipRegistry.h"
#include "core/Encoding.h"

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
        if (++next.dismissals[key] >= 2)
            next.retired.insert(key);
        return next;
    case Outcome::acted: next.retired.insert(key); return next;
    case Outcome::shown: break;
    }
    const qint64 shown = ++next.showings[key];
    const TipDef& def = TipRegistry::def(id);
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
    std::sort(next.ambientDays.begin(), next.ambientDays.end());
    if (next.ambientDays.size() > kDaysKept)
        next.ambientDays.remove(0, next.ambientDays.size() - kDaysKept);
    return next;
}

std::optional<QByteArray> TipLedger::toJson() const
{
    if (lastShownAt && !std::isfinite(*lastShownAt))
        return std::nullopt;
    QStringList sortedRetired(retired.begin(), retired.end());
    std::sort(sortedRetired.begin(), sortedRetired.end());
    Json::ObjectWriter write;
    write.required("retired", sortedRetired);
    write.required("dismissals", dismissals);
    write.required("showings", showings);
    write.required("shownDays", shownDays);
    write.optional("lastShownAt", lastShownAt);
    write.required("ambientDays", ambientDays);
    return QJsonDocument(write.finish()).toJson(QJsonDocument::Compact);
}

Decoded<TipLedger> TipLedger::fromJson(const QJsonValue& json)
{
    Json::ObjectReader read(json, "a tip ledger");
    TipLedger ledger;
    if (const auto list = read.lenient<QStringList>("retired"))
        ledger.retired = QSet<QString>(list->begin(), list->end());
    ledger.dismissals = read.lenient<QMap<QString, qint64>>("dismissals").value_or(QMap<QString, qint64>{});
    ledger.showings = read.lenient<QMap<QString, qint64>>("showings").value_or(QMap<QString, qint64>{});
    ledger.shownDays = read.lenient<QMap<QString, QStringList>>("shownDays").value_or(QMap<QString, QStringList>{});
    ledger.lastShownAt = read.lenient<double>("lastShownAt");
    ledger.ambientDays = read.lenient<QStringList>("ambientDays").value_or(QStringList{});
    return read.finish(std::move(ledger));
}

} // namespace vq
