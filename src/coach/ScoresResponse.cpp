#include "coach/ScoresResponse.h"

#include "core/JsonFields.h"

namespace vq {

namespace {

constexpr auto kWindowFields = Json::fields<ScoresResponse::Window>(
    "the scores' window", Json::optional("overall", &ScoresResponse::Window::overall),
    Json::optional("grammar", &ScoresResponse::Window::grammar),
    Json::optional("vocabulary", &ScoresResponse::Window::vocabulary),
    Json::optional("coherence", &ScoresResponse::Window::coherence),
    Json::optional("fluency", &ScoresResponse::Window::fluency),
    Json::optional("percentile", &ScoresResponse::Window::percentile),
    Json::required("words", &ScoresResponse::Window::words),
    Json::required("dictations", &ScoresResponse::Window::dictations),
    Json::required("early", &ScoresResponse::Window::early));
constexpr auto kTrendFields = Json::fields<ScoresResponse::Trend>(
    "the scores' trend", Json::optional("overall", &ScoresResponse::Trend::overall),
    Json::optional("grammar", &ScoresResponse::Trend::grammar),
    Json::optional("vocabulary", &ScoresResponse::Trend::vocabulary),
    Json::optional("coherence", &ScoresResponse::Trend::coherence),
    Json::optional("fluency", &ScoresResponse::Trend::fluency));
constexpr auto kDayPointFields = Json::fields<ScoresResponse::DayPoint>(
    "a day's scores", Json::required("day", &ScoresResponse::DayPoint::day),
    Json::optional("overall", &ScoresResponse::DayPoint::overall),
    Json::optional("grammar", &ScoresResponse::DayPoint::grammar),
    Json::optional("vocabulary", &ScoresResponse::DayPoint::vocabulary),
    Json::optional("coherence", &ScoresResponse::DayPoint::coherence),
    Json::optional("fluency", &ScoresResponse::DayPoint::fluency),
    Json::optional("wpm", &ScoresResponse::DayPoint::wpm), Json::required("words", &ScoresResponse::DayPoint::words));
constexpr auto kScoresResponseFields = Json::fields<ScoresResponse>(
    "the scores", Json::optional("language", &ScoresResponse::language),
    Json::required("window", &ScoresResponse::window), Json::required("trend", &ScoresResponse::trend),
    Json::required("series", &ScoresResponse::series));

} // namespace

Decoded<ScoresResponse::Window> ScoresResponse::Window::fromJson(const QJsonValue& value)
{
    return kWindowFields.read(value);
}

Decoded<ScoresResponse::Trend> ScoresResponse::Trend::fromJson(const QJsonValue& value)
{
    return kTrendFields.read(value);
}

Decoded<ScoresResponse::DayPoint> ScoresResponse::DayPoint::fromJson(const QJsonValue& value)
{
    return kDayPointFields.read(value);
}

Decoded<ScoresResponse> ScoresResponse::fromJson(const QJsonValue& value) { return kScoresResponseFields.read(value); }

} // namespace vq
