#include "coach/ScoresResponse.h"

namespace vq {

Decoded<ScoresResponse::Window> ScoresResponse::Window::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "the scores' window");
    Window window;
    window.overall = read.optional<qint64>("overall");
    window.grammar = read.optional<qint64>("grammar");
    window.vocabulary = read.optional<qint64>("vocabulary");
    window.coherence = read.optional<qint64>("coherence");
    window.fluency = read.optional<qint64>("fluency");
    window.percentile = read.optional<qint64>("percentile");
    window.words = read.required<qint64>("words");
    window.dictations = read.required<qint64>("dictations");
    window.early = read.required<bool>("early");
    return read.finish(std::move(window));
}

Decoded<ScoresResponse::Trend> ScoresResponse::Trend::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "the scores' trend");
    Trend trend;
    trend.overall = read.optional<QString>("overall");
    trend.grammar = read.optional<QString>("grammar");
    trend.vocabulary = read.optional<QString>("vocabulary");
    trend.coherence = read.optional<QString>("coherence");
    trend.fluency = read.optional<QString>("fluency");
    return read.finish(std::move(trend));
}

Decoded<ScoresResponse::DayPoint> ScoresResponse::DayPoint::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a day's scores");
    DayPoint point;
    point.day = read.required<QString>("day");
    point.overall = read.optional<qint64>("overall");
    point.grammar = read.optional<qint64>("grammar");
    point.vocabulary = read.optional<qint64>("vocabulary");
    point.coherence = read.optional<qint64>("coherence");
    point.fluency = read.optional<qint64>("fluency");
    point.wpm = read.optional<qint64>("wpm");
    point.words = read.required<qint64>("words");
    return read.finish(std::move(point));
}

Decoded<ScoresResponse> ScoresResponse::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "the scores");
    ScoresResponse scores;
    scores.language = read.optional<QString>("language");
    scores.window = read.required<Window>("window");
    scores.trend = read.required<Trend>("trend");
    scores.series = read.required<QList<DayPoint>>("series");
    return read.finish(std::move(scores));
}

} // namespace vq
