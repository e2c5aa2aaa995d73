#pragma once

#include "core/Decoding.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace vq {

// A value placed into a sentence's template or a row's detail: a number, a text or nothing.
struct InsightPart {
    std::variant<std::monostate, double, QString> value;

    static InsightPart none() { return {}; }
    static InsightPart number(double n) { return {n}; }
    static InsightPart text(QString t) { return {std::move(t)}; }

    // The part written out: a whole number without a decimal point (3.0 gives "3"), any other
    // number in its shortest form that reads back the same (2.5, 0.1), a text as it is; nothing
    // for none.
    std::optional<QString> written() const;

    bool operator==(const InsightPart&) const = default;
    // Null gives none, a number a number, a string a text; anything else fails.
    static Decoded<InsightPart> fromJson(const QJsonValue& value);
};

using InsightParts = QMap<QString, InsightPart>;

// The shapes of an overview card.
struct InsightStat {
    double value = 0;
    QString unit;
    std::optional<double> previous;
    std::optional<double> best;
    std::optional<QString> ref;
    bool operator==(const InsightStat&) const = default;
};
struct InsightSentence {
    QString templateText;
    QString text;
    InsightParts parts;
    bool operator==(const InsightSentence&) const = default;
};
struct InsightSeries {
    struct Point {
        // A day.
        QString x;
        // By key; a key the service sent as null has no number.
        QMap<QString, std::optional<double>> values;
        bool operator==(const Point&) const = default;
    };
    QStringList keys;
    QList<Point> points;
    bool operator==(const InsightSeries&) const = default;
};
struct InsightRow {
    QString id;
    QString label;
    double value = 0;
    std::optional<QString> group;
    InsightParts detail;
    bool operator==(const InsightRow&) const = default;
};

// One card of the coach's overview, in one of four shapes.
struct Insight {
    using Stat = InsightStat;
    using Sentence = InsightSentence;
    using Series = InsightSeries;
    using Row = InsightRow;
    using List = QList<Row>;
    using Value = std::variant<Stat, Sentence, Series, List>;

    QString id;
    Value value;

    const Stat* stat() const { return std::get_if<Stat>(&value); }
    const Sentence* sentence() const { return std::get_if<Sentence>(&value); }
    const Series* series() const { return std::get_if<Series>(&value); }
    const List* list() const { return std::get_if<List>(&value); }

    bool operator==(const Insight&) const = default;
    // "shape" chooses the keys read: "stat", "sentence", "series" or "list", exactly; any other
    // shape is dataCorrupted ("unknown shape pie").
    static Decoded<Insight> fromJson(const QJsonValue& value);
};

// The coach's overview. Its own keys are strict; each card is read alone and one that does not
// decode is left out, in silence, while the rest stand.
struct LearningOverview {
    bool belowThreshold = false;
    qint64 coachedWords = 0;
    QList<Insight> insights;

    // The first card with that id, or null.
    const Insight* insight(const QString& id) const;

    bool operator==(const LearningOverview&) const = default;
    static Decoded<LearningOverview> fromJson(const QJsonValue& value);
};

} // namespace vq
