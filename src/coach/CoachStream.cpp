#include "coach/CoachStream.h"

#include "core/Encoding.h"

#include <QJsonArray>
#include <QSet>

namespace vq {

Decoded<CoachCursor> CoachCursor::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a coach stream cursor");
    CoachCursor cursor;
    cursor.attempt = read.optional<int>("attempt").value_or(0);
    cursor.phase = read.lenient<Phase>("phase").value_or(Phase::pending);
    cursor.count = read.optional<int>("count").value_or(0);
    return read.finish(cursor);
}

QJsonObject CoachCursor::toJson() const
{
    Json::ObjectWriter write;
    write.required("attempt", attempt);
    write.required("phase", phase);
    write.required("count", count);
    return write.finish();
}

Decoded<CoachSnapshot> CoachSnapshot::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a coach stream snapshot");
    CoachSnapshot snapshot;
    snapshot.cursor = read.required<CoachCursor>("cursor");
    snapshot.lead = read.optional<CoachTip>("lead");
    for (const QJsonValue& element : read.lenient<QJsonArray>("also").value_or(QJsonArray())) {
        if (Decoded<CoachAside> aside = Json::decode<CoachAside>(element))
            snapshot.also.append(std::move(aside).value());
    }
    snapshot.final = read.optional<CoachResult>("final");
    return read.finish(std::move(snapshot));
}

CoachStreamState CoachStreamState::reduce(const CoachStreamState& state, const CoachSnapshot& snapshot)
{
    if (snapshot.cursor < state.cursor)
        return state;
    CoachStreamState next;
    next.cursor = snapshot.cursor;
    next.lead = snapshot.lead;
    QSet<QString> seen;
    if (snapshot.lead)
        seen.insert(snapshot.lead->id());
    for (const CoachAside& aside : snapshot.also) {
        if (!seen.contains(aside.id())) {
            seen.insert(aside.id());
            next.also.append(aside);
        }
    }
    if (snapshot.cursor.phase == CoachCursor::Phase::done)
        next.final = snapshot.final;
    return next;
}

} // namespace vq
