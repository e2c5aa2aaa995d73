#pragma once

#include "core/Decoding.h"

#include <QList>
#include <QString>

#include <optional>

namespace vq {

// The sidebar's learning summary as the service sends it: the habits the person is working on,
// with this week's and last week's counts, and the habits already fixed, with how many weeks
// they have stayed clean. Decoding is strict: a missing or mistyped required value anywhere
// fails the whole summary.
struct LearningSidebarPayload {
    // A habit being worked on.
    struct Working {
        QString id;
        QString category;
        QString label;
        std::optional<QString> shortLabel;
        qint64 thisWeek = 0;
        qint64 lastWeek = 0;

        bool operator==(const Working&) const = default;
        static Decoded<Working> fromJson(const QJsonValue& value);
    };
    // A habit that is fixed.
    struct Fixed {
        QString id;
        QString category;
        QString label;
        std::optional<QString> shortLabel;
        qint64 weeksClean = 0;
        // As the service sends it.
        std::optional<QString> since;

        bool operator==(const Fixed&) const = default;
        static Decoded<Fixed> fromJson(const QJsonValue& value);
    };

    // True while the account is below the service's threshold for reporting habits.
    bool belowThreshold = true;
    qint64 coachedWords = 0;
    QList<Working> workingOn;
    QList<Fixed> fixed;

    bool operator==(const LearningSidebarPayload&) const = default;
    static Decoded<LearningSidebarPayload> fromJson(const QJsonValue& value);

    // Before the first answer, when signed out and after a failed load.
    static LearningSidebarPayload empty() { return {}; }
};

} // namespace vq
