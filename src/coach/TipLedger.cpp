#include "coach/TipLedger.h"

#include "core/Decoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

QMap<QString, qint64> counts(const QJsonValue& value)
{
    QMap<QString, qint64> map;
    if (!value.isObject())
        return map;
    const QJsonObject o = value.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const double d = it.value().toDouble(-1);
        if (!it.value().isDouble() || d != double(qint64(d)))
            return {}; // the whole field is unreadable
        map.insert(it.key(), qint64(d));
    }
    return map;
}

} // namespace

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
    QJsonObject o;
    o[QStringLiteral("retired")] = QJsonArray::fromStringList(sortedRetired);
    QJsonObject d, s, days;
    for (auto it = dismissals.begin(); it != dismissals.end(); ++it)
        d[it.key()] = it.value();
    for (auto it = showings.begin(); it != showings.end(); ++it)
        s[it.key()] = it.value();
    for (auto it = shownDays.begin(); it != shownDays.end(); ++it)
        days[it.key()] = QJsonArray::fromStringList(it.value());
    o[QStringLiteral("dismissals")] = d;
    o[QStringLiteral("showings")] = s;
    o[QStringLiteral("shownDays")] = days;
    if (lastShownAt)
        o[QStringLiteral("lastShownAt")] = *lastShownAt;
    o[QStringLiteral("ambientDays")] = QJsonArray::fromStringList(ambientDays);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<TipLedger> TipLedger::fromJson(const QByteArray& json)
{
    const auto doc = Json::parse(json).toOptional();
    if (!doc || !doc->isObject())
        return std::nullopt;
    const QJsonObject o = doc->toObject();
    TipLedger ledger;
    if (auto list = Json::decode<QStringList>(o.value(QStringLiteral("retired"))).toOptional())
        ledger.retired = QSet<QString>(list->begin(), list->end());
    ledger.dismissals = counts(o.value(QStringLiteral("dismissals")));
    ledger.showings = counts(o.value(QStringLiteral("showings")));
    if (const QJsonValue days = o.value(QStringLiteral("shownDays")); days.isObject()) {
        const QJsonObject dayObject = days.toObject();
        for (auto it = dayObject.begin(); it != dayObject.end(); ++it) {
            auto ids = Json::decode<QStringList>(it.value()).toOptional();
            if (!ids) {
                ledger.shownDays.clear();
                break;
            }
            ledger.shownDays.insert(it.key(), *ids);
        }
    }
    if (const QJsonValue at = o.value(QStringLiteral("lastShownAt")); at.isDouble())
        ledger.lastShownAt = at.toDouble();
    if (auto list = Json::decode<QStringList>(o.value(QStringLiteral("ambientDays"))).toOptional())
        ledger.ambientDays = *list;
    return ledger;
}

} // namespace vq
