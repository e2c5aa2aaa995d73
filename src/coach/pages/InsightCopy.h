#pragma once

#include "coach/LearningOverview.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

namespace vq {

// What the coach's overview writes for one card: its title and explanation by insight id, a
// headline figure and its change, and the rows of a list card.
struct InsightCopy {
    QString title;
    // Absent for the four headline figures.
    std::optional<QString> detail;

    // The copy of a known insight id; nothing for any other.
    static std::optional<InsightCopy> of(const QString& id);

    // A figure: "per100" with zero to one fraction digits, any other unit rounded to a whole
    // number with grouping separators.
    static QString format(double value, const QString& unit);

    // The change under a figure, and whether it is good news.
    struct Delta {
        QString text;
        bool good = true;
        bool operator==(const Delta&) const = default;
    };
    // A streak below its best names the best; else the change against `previous`: fewer or more
    // slips per 100 words, or the change in per cent (none when it rounds to 0).
    static std::optional<Delta> delta(const Insight::Stat& stat);

    // A list card's rows for its view, grouped by their month in the order groups first occur,
    // six rows a group: each item a map with "kind" ("header" or "row"), "text", "value" (rows),
    // "habitId" (rows that open a habit; empty otherwise) and "divider" (a row after another).
    // `appName` names a "by-app" row's application by its id.
    using AppNamer = std::function<QString(const QString&)>;
    static QVariantList rowItems(const QString& insightId, const Insight::List& rows, const AppNamer& appName = {});
    // A row's label and value as the card shows them.
    static QString rowLabel(const QString& insightId, const Insight::Row& row, const AppNamer& appName = {});
    static QString rowValue(const QString& insightId, const Insight::Row& row);
    // A "yyyy-MM" group key as the month's full name; any other key as it is.
    static QString month(const QString& key);
};

} // namespace vq
