#pragma once

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The dates the drawn calendar shows: the booked meeting's start (the next chosen weekday at ten
// after now), the booked block's label (ten o'clock without a day-period marker) and the week's
// day names Monday to Thursday, all in a locale's form. Reached from QML as the singleton
// `CalendarDates`, with the clock's now and the interface locale.
class CalendarDates : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit CalendarDates(QObject* parent = nullptr) : QObject(parent) { }

    // The first moment strictly after `now` on weekday `day` (0 Monday ... 3 Thursday) at 10:00
    // local time; `now` when there is none.
    static QDateTime nextTen(const QDateTime& now, int day);
    // That moment as the abbreviated weekday, month and day, " · " and the short time of day
    // ("Wed, Jan 15 · 10:00 AM" in US English).
    static QString starts(const QDateTime& now, int day, const QLocale& locale);
    // Ten o'clock as hour and minutes, never with a day-period marker ("10:00").
    static QString tenOClock(const QLocale& locale);
    // The short stand-alone names of Monday to Thursday.
    static QStringList dayNames(const QLocale& locale);

    Q_INVOKABLE QString startsFor(int day) const;
    Q_INVOKABLE QString tenOClock() const;
    Q_INVOKABLE QStringList dayNames() const;
};

} // namespace vq
