#include "coach/LearningOverview.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

#include <cmath>

namespace vq {

namespace {

// Member `key` read with `decode`; a missing or null member fails as a required one.
template <class T>
T requiredWith(Json::ObjectReader& read, const char* key, Decoded<T> (*decode)(const QJsonValue&))
{
    const QJsonValue member = read.required<QJsonValue>(key);
    if (!read.ok())
        return T{};
    Decoded<T> value = decode(member);
    if (!value) {
        read.fail(std::move(value).error().inMember(QLatin1String(key)));
        return T{};
    }
    return std::move(value).value();
}

// A map of parts: a null member is a part of its own (none), not a missing one.
Decoded<InsightParts> partsFrom(const QJsonValue& value)
{
    if (!value.isObject())
        return Json::mismatch("an object", value);
    InsightParts parts;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        Decoded<InsightPart> part = InsightPart::fromJson(it.value());
        if (!part)
            return std::move(part).error().inMember(it.key());
        parts.insert(it.key(), std::move(part).value());
    }
    return parts;
}

Decoded<Insight::Series::Point> pointFrom(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a series point");
    Insight::Series::Point point;
    point.x = read.required<QString>("x");
    const QJsonObject values = read.required<QJsonObject>("values");
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.value().isNull()) {
            point.values.insert(it.key(), std::nullopt);
            continue;
        }
        Decoded<double> n = Json::decode<double>(it.value());
        if (!n)
            return std::move(n).error().inMember(it.key()).inMember(QStringLiteral("values"));
        point.values.insert(it.key(), *n);
    }
    return read.finish(std::move(point));
}

Decoded<Insight::Row> rowFrom(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a row");
    Insight::Row row;
    row.id = read.required<QString>("id");
    row.label = read.required<QString>("label");
    row.value = read.required<double>("value");
    row.group = read.optional<QString>("group");
    // A row without a detail has an empty one.
    if (read.optional<QJsonValue>("detail"))
        row.detail = requiredWith(read, "detail", &partsFrom);
    return read.finish(std::move(row));
}

// A list of T read with `one`, failing at the first element that does not decode.
template <class T>
Decoded<QList<T>> listFrom(const QJsonValue& value, Decoded<T> (*one)(const QJsonValue&))
{
    if (!value.isArray())
        return Json::mismatch("an array", value);
    QList<T> list;
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        Decoded<T> element = one(array.at(i));
        if (!element)
            return std::move(element).error().inElement(i);
        list.append(std::move(element).value());
    }
    return list;
}

Decoded<QList<Insight::Series::Point>> pointsFrom(const QJsonValue& value) { return listFrom(value, &pointFrom); }
Decoded<Insight::List> rowsFrom(const QJsonValue& value) { return listFrom(value, &rowFrom); }

} // namespace

std::optional<QString> InsightPart::written() const
{
    if (const auto* n = std::get_if<double>(&value)) {
        if (std::isfinite(*n) && std::trunc(*n) == *n && std::fabs(*n) < 9.2e18)
            return QString::number(qint64(*n));
        return QString::number(*n, 'g', QLocale::FloatingPointShortest);
    }
    if (const auto* t = std::get_if<QString>(&value))
        return *t;
    return std::nullopt;
}

Decoded<InsightPart> InsightPart::fromJson(const QJsonValue& value)
{
    if (value.isNull() || value.isUndefined())
        return none();
    if (value.isDouble())
        return number(value.toDouble());
    Decoded<QString> text = Json::decode<QString>(value);
    if (!text)
        return std::move(text).error();
    return InsightPart::text(std::move(text).value());
}

Decoded<Insight> Insight::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "an insight");
    Insight insight;
    insight.id = read.required<QString>("id");
    const QString shape = read.required<QString>("shape");
    if (!read.ok())
        return read.finish(std::move(insight));
    if (shape == QLatin1String("stat")) {
        Stat stat;
        stat.value = read.required<double>("value");
        stat.unit = read.required<QString>("unit");
        stat.previous = read.optional<double>("previous");
        stat.best = read.optional<double>("best");
        stat.ref = read.optional<QString>("ref");
        insight.value = std::move(stat);
    } else if (shape == QLatin1String("sentence")) {
        Sentence sentence;
        sentence.templateText = read.required<QString>("template");
        sentence.text = read.required<QString>("text");
        sentence.parts = requiredWith(read, "parts", &partsFrom);
        insight.value = std::move(sentence);
    } else if (shape == QLatin1String("series")) {
        Series series;
        series.points = requiredWith(read, "points", &pointsFrom);
        series.keys = read.required<QStringList>("keys");
        insight.value = std::move(series);
    } else if (shape == QLatin1String("list")) {
        insight.value = requiredWith(read, "rows", &rowsFrom);
    } else {
        read.fail("shape", DecodeError::Kind::dataCorrupted, QStringLiteral("unknown shape ") + shape);
    }
    return read.finish(std::move(insight));
}

const Insight* LearningOverview::insight(const QString& id) const
{
    for (const Insight& card : insights) {
        if (card.id == id)
            return &card;
    }
    return nullptr;
}

Decoded<LearningOverview> LearningOverview::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "the coach overview");
    LearningOverview overview;
    overview.belowThreshold = read.required<bool>("belowThreshold");
    overview.coachedWords = read.required<qint64>("coachedWords");
    const QJsonArray cards = read.required<QJsonArray>("insights");
    for (const QJsonValue& card : cards) {
        if (Decoded<Insight> insight = Insight::fromJson(card))
            overview.insights.append(std::move(insight).value());
    }
    return read.finish(std::move(overview));
}

} // namespace vq
