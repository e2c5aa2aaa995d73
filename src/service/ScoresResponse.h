#pragma once

#include "core/Decoding.h"

#include <QList>
#include <QString>

#include <optional>

namespace vq {

// The person's speaking scores as the service keeps them ("api/v1/scores"): the current window,
// the direction of each score and one point per day. A score the service has not worked out yet
// is absent.
struct ScoresResponse {
    struct Window {
        std::optional<int> overall;
        std::optional<int> grammar;
        std::optional<int> vocabulary;
        std::optional<int> coherence;
        std::optional<int> fluency;
        std::optional<int> percentile;
        int words = 0;
        int dictations = 0;
        bool early = false;

        friend bool operator==(const Window&, const Window&) = default;
        static Decoded<Window> fromJson(const QJsonValue& value);
    };
    // "up", "down" or "flat" as the service says; any other text draws no arrow.
    struct Trend {
        std::optional<QString> overall;
        std::optional<QString> grammar;
        std::optional<QString> vocabulary;
        std::optional<QString> coherence;
        std::optional<QString> fluency;

        friend bool operator==(const Trend&, const Trend&) = default;
        static Decoded<Trend> fromJson(const QJsonValue& value);
    };
    struct DayPoint {
        QString day; // as the service writes it
        std::optional<int> overall;
        std::optional<int> grammar;
        std::optional<int> vocabulary;
        std::optional<int> coherence;
        std::optional<int> fluency;
        std::optional<int> wpm;
        int words = 0;

        friend bool operator==(const DayPoint&, const DayPoint&) = default;
        static Decoded<DayPoint> fromJson(const QJsonValue& value);
    };

    std::optional<QString> language;
    Window window;
    Trend trend;
    QList<DayPoint> series;

    friend bool operator==(const ScoresResponse&, const ScoresResponse&) = default;
    static Decoded<ScoresResponse> fromJson(const QJsonValue& value);
};

} // namespace vq
