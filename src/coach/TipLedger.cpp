#include "coach/TipLedger.h"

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
