#pragma once

#include "core/LocaleText.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace vq {

// The heading of a calendar day in a list grouped by day: "Today", "Yesterday" or the weekday's
// name, then " · " and the month and day, with the year only when it is not `today`'s.
QString dayLabel(const QDate& day, const QDate& today, const QString& localeTag = LocaleText::interfaceLocale());

// Items of one local calendar day, in the order of the list they came from. A day is the
// group's identity.
template <class T>
struct DayGroup {
    QDate day;
    QString label;
    QList<T> items;

    // Walks `items` in order and starts a group whenever an item's local day differs from the
    // day of the group made last: a day met again further down starts a second group.
    // `dateOf(item)` answers the item's date and time.
    //
    // The time zone is asked once per day met rather than once per item: each call reads the
    // zone's file again, and a history of hundreds of takes is regrouped at every filing. An
    // item within the last day's span, from its local midnight to the next (23 or 25 hours on a
    // day the clocks change), is of that day.
    template <class DateOf>
    static QList<DayGroup> group(const QList<T>& items, DateOf dateOf, const QDate& today,
                                 const QString& localeTag = LocaleText::interfaceLocale())
    {
        QList<DayGroup> groups;
        qint64 spanFrom = 0;
        qint64 spanTo = 0; // empty: no day met yet
        for (const T& item : items) {
            const QDateTime at(dateOf(item));
            const qint64 ms = at.isValid() ? at.toMSecsSinceEpoch() : 0;
            if (!at.isValid() || ms < spanFrom || ms >= spanTo) {
                const QDate day = at.toLocalTime().date();
                spanFrom = spanTo = 0;
                if (day.isValid()) {
                    spanFrom = day.startOfDay().toMSecsSinceEpoch();
                    spanTo = day.addDays(1).startOfDay().toMSecsSinceEpoch();
                }
                if (groups.isEmpty() || groups.last().day != day)
                    groups.append(DayGroup{day, dayLabel(day, today, localeTag), {}});
            }
            groups.last().items.append(item);
        }
        return groups;
    }
};

// One item of a list grouped by day, laid flat for a list model: the item with its day's heading
// and where it stands in its day and in the list.
template <class T>
struct DayRow {
    T item;
    QString dayLabel;
    bool firstOfDay = false;
    bool lastOfDay = false;
    bool firstDay = false; // of the list's first day

    bool operator==(const DayRow&) const = default;

    // The groups' items in order, each with its place.
    static QList<DayRow> flatten(const QList<DayGroup<T>>& groups)
    {
        QList<DayRow> rows;
        for (qsizetype g = 0; g < groups.size(); ++g) {
            const DayGroup<T>& group = groups.at(g);
            for (qsizetype i = 0; i < group.items.size(); ++i)
                rows.append(DayRow{group.items.at(i), group.label, i == 0, i == group.items.size() - 1, g == 0});
        }
        return rows;
    }
};

} // namespace vq
