/*
 * Puts the overview's insights into localised words: titles by id, the numbers of a statistic and
 * its change, and lists of rows for QML. rowItems() drives the lists, sorting rows into groups and
 * calling month(), rowLabel() and rowValue() for their texts; of(), format() and delta() work on
 * their own. A label or month that cannot be read is shown as it came, while an unknown insight id
 * has no copy at all.
 */
#include "coach/pages/InsightCopy.h"

#include "coach/pages/CoachNumbers.h"
#include "core/Localized.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

namespace vq {

namespace {

constexpr qsizetype kRowsPerGroup = 6;

} // namespace

std::optional<InsightCopy> InsightCopy::of(const QString& id)
{
    struct Entry {
        const char* id;
        const char* title;
        const char* detail;
    };
    // The macro marks the text ids for Qt's translation tools, which could not find them in the
    // localized() calls below, where they arrive through a variable.
    static const Entry kEntries[] = {
        {"words-this-week", QT_TRID_NOOP("insight.wordsThisWeek"), nullptr},
        {"slips-per-100", QT_TRID_NOOP("insight.slipsPer100"), nullptr},
        {"words-owned", QT_TRID_NOOP("insight.wordsOwned"), nullptr},
        {"streak", QT_TRID_NOOP("insight.streak"), nullptr},
        {"how-much-how-well", QT_TRID_NOOP("insight.howMuch"), QT_TRID_NOOP("insight.howMuch.detail")},
        {"best-hour", QT_TRID_NOOP("insight.bestHour"), QT_TRID_NOOP("insight.bestHour.detail")},
        {"by-app", QT_TRID_NOOP("insight.byApp"), QT_TRID_NOOP("insight.byApp.detail")},
        {"changing-mistakes", QT_TRID_NOOP("insight.changing"), QT_TRID_NOOP("insight.changing.detail")},
        {"streak-calendar", QT_TRID_NOOP("insight.calendar"), QT_TRID_NOOP("insight.calendar.detail")},
        {"speed-and-slips", QT_TRID_NOOP("insight.speed"), QT_TRID_NOOP("insight.speed.detail")},
    };
    for (const Entry& entry : kEntries) {
        if (id != QLatin1String(entry.id))
            continue;
        InsightCopy copy{localized(QString::fromLatin1(entry.title)), std::nullopt};
        if (entry.detail)
            copy.detail = localized(QString::fromLatin1(entry.detail));
        return copy;
    }
    return std::nullopt;
}

QString InsightCopy::format(double value, const QString& unit)
{
    return unit == QLatin1String("per100") ? CoachNumbers::oneDecimal(value) : CoachNumbers::roundedText(value);
}

std::optional<InsightCopy::Delta> InsightCopy::delta(const Insight::Stat& stat)
{
    // A run of days below its best is compared with that best and not with the previous value: 5
    // days with a best of 12 gives the text with 12. At or above the best, the previous value
    // decides.
    if (stat.unit == QLatin1String("days") && stat.best && *stat.best > stat.value) {
        if (const auto best = CoachNumbers::truncated(*stat.best))
            return Delta{localized("insight.delta.best %lld", *best), true};
    }
    if (!stat.previous)
        return std::nullopt;
    const double previous = *stat.previous;
    // Slips are compared by their direction alone, and the text carries the earlier rate, not the
    // difference: from 3.2 to 2.5 reads as down with 3.2. Fewer slips set the flag to true, the
    // reverse of the other units.
    if (stat.unit == QLatin1String("per100")) {
        if (previous == stat.value)
            return std::nullopt;
        const QString before = CoachNumbers::oneDecimal(previous);
        if (previous > stat.value)
            return Delta{localized("insight.delta.slipsDown %@", before), true};
        return Delta{localized("insight.delta.slipsUp %@", before), false};
    }
    // A share of 0 or of a negative number has no sense as a percentage; written this way the test
    // also turns away a value that is not a number.
    if (!(previous > 0))
        return std::nullopt;
    // From 80 to 100 is 25 up, from 80 to 60 is 25 down, with the sign dropped because the text
    // says the direction. A change that rounds to 0 %, such as 1000 to 1004, shows nothing.
    const std::optional<qint64> change = CoachNumbers::rounded((stat.value - previous) / previous * 100);
    if (!change || *change == 0)
        return std::nullopt;
    if (*change > 0)
        return Delta{localized("insight.delta.up %lld", *change), true};
    return Delta{localized("insight.delta.down %lld", -*change), false};
}

QString InsightCopy::rowLabel(const QString& insightId, const Insight::Row& row, const AppNamer& appName)
{
    // The label of a by-app row is the application's id; without a namer it is shown as it is.
    if (insightId == QLatin1String("by-app") && appName)
        return appName(row.label);
    if (insightId == QLatin1String("best-hour")) {
        static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
        bool ok = false;
        // `ok` stays false for a label that is not a plain number and for one too large for an
        // int, so these fall through to the raw label, as does an hour outside 0 to 23.
        const int hour = number.match(row.label).hasMatch() ? row.label.toInt(&ok) : -1;
        if (ok && hour >= 0 && hour < 24) {
            // The hour alone with its day-period marker where the locale has one ("3 PM").
            QString format = QLocale().timeFormat(QLocale::ShortFormat);
            // Taking out minutes and seconds with their separators turns "h:mm AP" into "h AP",
            // and "HH:mm" into "HH", so hour 15 reads "3 PM" or "15".
            format.remove(QRegularExpression(QStringLiteral("[:.]?mm|[:.]?ss")));
            return QLocale().toString(QTime(hour, 0), format.trimmed());
        }
    }
    return row.label;
}

QString InsightCopy::rowValue(const QString& insightId, const Insight::Row& row)
{
    if (insightId == QLatin1String("best-hour") || insightId == QLatin1String("by-app"))
        return localized("insight.value.per100 %@", CoachNumbers::oneDecimal(row.value));
    // A value that is not finite becomes a count of 0.
    const qint64 count = CoachNumbers::truncated(row.value).value_or(0);
    if (insightId == QLatin1String("changing-mistakes"))
        return localized("insight.value.slips %lld", count);
    return CoachNumbers::whole(count);
}

QString InsightCopy::month(const QString& key)
{
    // The added day makes a "yyyy-MM" key a full date: "2025-03" gives the locale's name for
    // March, without the year.
    const QDate date = QDate::fromString(key + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? QLocale().standaloneMonthName(date.month(), QLocale::LongFormat) : key;
}

QVariantList InsightCopy::rowItems(const QString& insightId, const Insight::List& rows, const AppNamer& appName)
{
    // The hash keeps no order, so this list records the groups as they first appear. The hash
    // holds pointers into `rows`, which stay valid as the list is not changed during the call.
    QStringList order;
    QHash<QString, QList<const Insight::Row*>> groups;
    for (const Insight::Row& row : rows) {
        const QString key = row.group.value_or(QString());
        if (!groups.contains(key))
            order.append(key);
        groups[key].append(&row);
    }
    QVariantList items;
    for (const QString& key : order) {
        // Rows with no group, or an empty one, share a group without a header.
        if (!key.isEmpty())
            items.append(
                QVariantMap{{QStringLiteral("kind"), QStringLiteral("header")}, {QStringLiteral("text"), month(key)}});
        const QList<const Insight::Row*>& group = groups.value(key);
        // The limit holds for each group: 8 rows in one month and 2 in the next give a header with
        // 6 rows, then a header with 2. The first row of a group has no divider above it.
        for (qsizetype i = 0; i < std::min(group.size(), kRowsPerGroup); ++i) {
            const Insight::Row& row = *group.at(i);
            items.append(QVariantMap{
                {QStringLiteral("kind"), QStringLiteral("row")},
                {QStringLiteral("text"), rowLabel(insightId, row, appName)},
                // The application whose icon leads a by-app row.
                {QStringLiteral("appId"), insightId == QLatin1String("by-app") ? row.label : QString()},
                {QStringLiteral("value"), rowValue(insightId, row)},
                {QStringLiteral("habitId"), row.detail.value(QStringLiteral("habitId")).written().value_or(QString())},
                {QStringLiteral("divider"), i > 0},
            });
        }
    }
    return items;
}

} // namespace vq
