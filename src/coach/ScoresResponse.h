#pragma once

#include "core/Decoding.h"

#include <QList>
#include <QString>

#include <optional>

namespace vq {

// The account's scores as the service sends them: the current window, the direction of each
// score, and the daily series.
struct ScoresResponse {
    struct Window {
        std::optional<qint64> overall;
        std::optional<qint64> grammar;
        std::optional<qint64> vocabulary;
        std::optional<qint64> coherence;
        std::optional<qint64> fluency;
        std::optional<qint64> percentile;
        qint64 words = 0;
        qint64 dictations = 0;
        bool early = false;

        bool operator==(const Window&) const = default;
        static Decoded<Window> fromJson(const QJsonValue& value);
    };
    // "up", "down" or "flat"; any other text is kept as it came.
    struct Trend {
        std::optional<QString> overall;
        std::optional<QString> grammar;
        std::optional<QString> vocabulary;
        std::optional<QString> coherence;
        std::optional<QString> fluency;

        bool operator==(const Trend&) const = default;
        static Decoded<Trend> fromJson(const QJsonValue& value);
    };
    struct DayPoint {
        // As the service writes it.
        QString day;
        std::optional<qint64> overall;
        std::optional<qint64> grammar;
        std::optional<qint64> vocabulary;
        std::optional<qint64> coherence;
        std::optional<qint64> fluency;
        // Words per minute.
        std::optional<qint64> wpm;
        qint64 words = 0;

        bool operator==(const DayPoint&) const = default;
        static Decoded<DayPoint> fromJson(const QJsonValue& value);
    };

    std::optional<QString> language;
    Window window;
    Trend trend;
    QList<DayPoint> series;

    bool operator==(const ScoresResponse&) const = default;
    static Decoded<ScoresResponse> fromJson(const QJsonValue& value);
};

} // namespace vq
