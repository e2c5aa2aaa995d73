/*
 * Decodes the service's scores answer into typed values. `ScoresResponse::fromJson` reads the
 * outer object and asks for the window, the trend and the list of days as values of their own
 * types, each with a `fromJson` here. A decoder reads its members through one reader and ends in
 * `finish`, so its outcome is a single Decoded.
 */
#include "service/ScoresResponse.h"

namespace vq {

namespace {

// The five scores every part of the answer names (a number, or a trend's word), each optional.
template <class Value, class Scores>
void readScores(Json::ObjectReader& read, Scores& s)
{
    // Runs on the caller's own reader, so these keys sit beside the caller's other members, not in
    // a nested object. `Scores` must have five members of these names that accept an optional
    // `Value`.
    s.overall = read.optional<Value>("overall");
    s.grammar = read.optional<Value>("grammar");
    s.vocabulary = read.optional<Value>("vocabulary");
    s.coherence = read.optional<Value>("coherence");
    s.fluency = read.optional<Value>("fluency");
}

} // namespace

Decoded<ScoresResponse::Window> ScoresResponse::Window::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a scores window");
    Window w;
    readScores<int>(read, w);
    w.percentile = read.optional<int>("percentile");
    // Required, unlike the scores: a window without a single score still decodes if these three
    // are there.
    w.words = read.required<int>("words");
    w.dictations = read.required<int>("dictations");
    w.early = read.required<bool>("early");
    return read.finish(std::move(w));
}

Decoded<ScoresResponse::Trend> ScoresResponse::Trend::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a scores trend");
    Trend t;
    readScores<QString>(read, t);
    return read.finish(std::move(t));
}

Decoded<ScoresResponse::DayPoint> ScoresResponse::DayPoint::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a day of scores");
    DayPoint p;
    p.day = read.required<QString>("day");
    readScores<int>(read, p);
    p.wpm = read.optional<int>("wpm");
    p.words = read.required<int>("words");
    return read.finish(std::move(p));
}

Decoded<ScoresResponse> ScoresResponse::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "the scores");
    ScoresResponse r;
    r.language = read.optional<QString>("language");
    r.window = read.required<Window>("window");
    r.trend = read.required<Trend>("trend");
    r.series = read.required<QList<DayPoint>>("series");
    return read.finish(std::move(r));
}

} // namespace vq
