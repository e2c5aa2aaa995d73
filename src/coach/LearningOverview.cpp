/*
 * Decodes the coach's overview from JSON and writes the parts of its cards as text. Field tables
 * pair keys with members, and small readers handle the nested maps and arrays, adding the failing
 * key or index to an error as it passes outwards. A card's id and shape are read first, and the
 * shape then picks the table that reads the remaining keys from the same object. Inside a card one
 * bad point, row or part fails the whole card, while the overview leaves out a failed card and
 * keeps the others.
 */
#include "coach/LearningOverview.h"

#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

#include <cmath>

namespace vq {

namespace {

// A map of parts: a null member is a part of its own (none), not a missing one.
Decoded<InsightParts> partsFrom(const QJsonValue& value)
{
    if (!value.isObject())
        return Json::mismatch("an object", value);
    InsightParts parts;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        Decoded<InsightPart> part = InsightPart::fromJson(it.value());
        // The first part that fails ends the map, and its key goes into the error so the message
        // can say where it happened.
        if (!part)
            return std::move(part).error().inMember(it.key());
        parts.insert(it.key(), std::move(part).value());
    }
    return parts;
}

// A point's values by key: a null value is a value of its own (none), not a missing one.
Decoded<QMap<QString, std::optional<double>>> valuesFrom(const QJsonObject& object)
{
    QMap<QString, std::optional<double>> values;
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Nulls are caught before the decode to a number, so the key stays in the map: {"a": 1.5,
        // "b": null} gives two entries, the second without a number.
        if (it.value().isNull()) {
            values.insert(it.key(), std::nullopt);
            continue;
        }
        Decoded<double> n = Json::decode<double>(it.value());
        if (!n)
            return std::move(n).error().inMember(it.key());
        values.insert(it.key(), *n);
    }
    return values;
}

constexpr auto kPointFields = Json::fields<Insight::Series::Point>(
    "a series point", Json::required("x", &Insight::Series::Point::x),
    Json::required("values", &Insight::Series::Point::values).readAs<QJsonObject>(valuesFrom));

Decoded<Insight::Series::Point> pointFrom(const QJsonValue& value) { return kPointFields.read(value); }

// A row without a detail has an empty one.
constexpr auto kRowFields = Json::fields<Insight::Row>(
    "a row", Json::required("id", &Insight::Row::id), Json::required("label", &Insight::Row::label),
    Json::required("value", &Insight::Row::value), Json::optional("group", &Insight::Row::group),
    Json::defaulted("detail", &Insight::Row::detail).readAs<QJsonValue>(partsFrom));

Decoded<Insight::Row> rowFrom(const QJsonValue& value) { return kRowFields.read(value); }

// A list of T read with `one`, failing at the first element that does not decode.
template <class T>
Decoded<QList<T>> listFrom(const QJsonValue& value, Decoded<T> (*one)(const QJsonValue&))
{
    // An empty array is a valid, empty list; a value that is not an array is an error.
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

// These two give listFrom its element reader, leaving the one-argument form that readAs is handed
// in the tables.
Decoded<QList<Insight::Series::Point>> pointsFrom(const QJsonValue& value) { return listFrom(value, &pointFrom); }
Decoded<Insight::List> rowsFrom(const QJsonValue& value) { return listFrom(value, &rowFrom); }

// The members of each shape, read beside the insight's own in the same object.
constexpr auto kStatFields = Json::fields<Insight::Stat>(
    "an insight", Json::required("value", &Insight::Stat::value), Json::required("unit", &Insight::Stat::unit),
    Json::optional("previous", &Insight::Stat::previous), Json::optional("best", &Insight::Stat::best),
    Json::optional("ref", &Insight::Stat::ref));
constexpr auto kSentenceFields = Json::fields<Insight::Sentence>(
    "an insight", Json::required("template", &Insight::Sentence::templateText),
    Json::required("text", &Insight::Sentence::text),
    Json::required("parts", &Insight::Sentence::parts).readAs<QJsonValue>(partsFrom));
constexpr auto kSeriesFields = Json::fields<Insight::Series>(
    "an insight", Json::required("points", &Insight::Series::points).readAs<QJsonValue>(pointsFrom),
    Json::required("keys", &Insight::Series::keys));
// A table fills members through member pointers, but the list alternative is a bare QList with no
// member to point at. The rows are read into this holder and taken out again in Insight::fromJson.
struct ListShape {
    Insight::List rows;
};
constexpr auto kListFields = Json::fields<ListShape>(
    "an insight", Json::required("rows", &ListShape::rows).readAs<QJsonValue>(rowsFrom));

// Starts from the shape's default values and fills them through the caller's reader. The returned
// shape says nothing about success, so the caller has to end with read.finish before using it.
template <class Shape, class Members>
Shape readShape(Json::ObjectReader& read, const Json::Fields<Shape, Members>& fields)
{
    Shape shape;
    fields.readInto(read, shape);
    return shape;
}

} // namespace

std::optional<QString> InsightPart::written() const
{
    if (const auto* n = std::get_if<double>(&value)) {
        // The cast to qint64 is undefined outside its range, so infinities, NaN and anything from
        // 9.2e18 up (the maximum is about 9.223e18) stay out of it. 1e15 is written with all its
        // digits and -0.0 as "0", while 1e20 takes the shortest form, "1e+20".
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
    // An undefined value, which is what Qt gives for an absent key, counts as none too.
    if (value.isNull() || value.isUndefined())
        return none();
    // The JSON type decides, not the content: 3 becomes a number, while "3" in quotes stays a
    // text.
    if (value.isDouble())
        return number(value.toDouble());
    Decoded<QString> text = Json::decode<QString>(value);
    if (!text)
        return std::move(text).error();
    // The class name is needed because the local variable text hides the function of the same
    // name.
    return InsightPart::text(std::move(text).value());
}

Decoded<Insight> Insight::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "an insight");
    Insight insight;
    insight.id = read.required<QString>("id");
    const QString shape = read.required<QString>("shape");
    // Without this stop, the chain below would compare a shape that was never read and report it
    // as unknown on top of the first error.
    if (!read.ok())
        return read.finish(std::move(insight));
    // A new Insight already holds a default Stat, the variant's first alternative. An unknown
    // shape therefore has to be failed explicitly, or it would pass for a stat of 0.
    if (shape == QLatin1String("stat"))
        insight.value = readShape(read, kStatFields);
    else if (shape == QLatin1String("sentence"))
        insight.value = readShape(read, kSentenceFields);
    else if (shape == QLatin1String("series"))
        insight.value = readShape(read, kSeriesFields);
    else if (shape == QLatin1String("list"))
        insight.value = readShape(read, kListFields).rows;
    else
        read.fail("shape", DecodeError::Kind::dataCorrupted, QStringLiteral("unknown shape ") + shape);
    return read.finish(std::move(insight));
}

// The pointer leads into this overview's own list, so it is good only until that list changes or
// the overview goes away.
const Insight* LearningOverview::insight(const QString& id) const
{
    for (const Insight& card : insights) {
        if (card.id == id)
            return &card;
    }
    return nullptr;
}

// A missing "insights" key fails the whole overview, but an array in which no card decodes gives
// an overview with an empty list.
Decoded<LearningOverview> LearningOverview::fromJson(const QJsonValue& value)
{
    // An insight of a shape this build does not know, or one that does not read, is left out.
    static constexpr auto fields = Json::fields<LearningOverview>(
        "the coach overview", Json::required("belowThreshold", &LearningOverview::belowThreshold),
        Json::required("coachedWords", &LearningOverview::coachedWords),
        Json::required("insights", &LearningOverview::insights).readAs<QJsonArray>(Json::eachThatDecodes<Insight>));
    return fields.read(value);
}

} // namespace vq
