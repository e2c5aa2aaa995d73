/*
 * Decodes the account's scores from the service's JSON through constant field tables, one for each
 * type. The window, the trend and each day share one group of five optional scores, and each
 * fromJson passes its value to its table.
 */
#include "coach/ScoresResponse.h"

#include "core/JsonFields.h"

namespace vq {

namespace {

// The five scores the window, the trend and each day hold, any of them missing.
template <class T>
constexpr auto scoreFields()
{
    // T needs five members with these names, but their type is its own: numbers in the window and
    // the days, words such as "up" in the trend.
    return std::tuple(Json::optional("overall", &T::overall), Json::optional("grammar", &T::grammar),
                      Json::optional("vocabulary", &T::vocabulary), Json::optional("coherence", &T::coherence),
                      Json::optional("fluency", &T::fluency));
}

using Window = ScoresResponse::Window;
using Trend = ScoresResponse::Trend;
using DayPoint = ScoresResponse::DayPoint;

// The counts and "early" must be there even when no score is, so a window without scores can still
// be told from a broken answer.
constexpr auto kWindowFields = Json::fields<Window>(
    "the scores' window", scoreFields<Window>(), Json::optional("percentile", &Window::percentile),
    Json::required("words", &Window::words), Json::required("dictations", &Window::dictations),
    Json::required("early", &Window::early));
// Nothing in the trend is required, so an empty object is a valid trend, though the key "trend"
// itself must be present in the response.
constexpr auto kTrendFields = Json::fields<Trend>("the scores' trend", scoreFields<Trend>());
// A day with "day" and "words" alone is enough; its missing scores stay unset and do not become 0.
constexpr auto kDayPointFields = Json::fields<DayPoint>("a day's scores", Json::required("day", &DayPoint::day),
                                                        scoreFields<DayPoint>(), Json::optional("wpm", &DayPoint::wpm),
                                                        Json::required("words", &DayPoint::words));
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
