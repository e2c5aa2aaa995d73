/*
 * Decodes the cursors and snapshots of a streamed coach answer and folds each snapshot into a
 * running state. The fold changes neither of its inputs, so the caller has to keep the state it
 * returns.
 */
#include "coach/CoachStream.h"

#include "core/JsonFields.h"

#include <QJsonArray>
#include <QSet>

namespace vq {

namespace {

constexpr auto kCursorFields = Json::fields<CoachCursor>(
    "a coach stream cursor", Json::defaulted("attempt", &CoachCursor::attempt),
    Json::lenient("phase", &CoachCursor::phase), Json::defaulted("count", &CoachCursor::count));

// A malformed aside in a snapshot is dropped on its own; the lead and the final answer must read.
constexpr auto kSnapshotFields = Json::fields<CoachSnapshot>(
    "a coach stream snapshot", Json::required("cursor", &CoachSnapshot::cursor),
    Json::optional("lead", &CoachSnapshot::lead),
    Json::lenient("also", &CoachSnapshot::also).readAs<QJsonArray>(Json::eachThatDecodes<CoachAside>),
    Json::optional("final", &CoachSnapshot::final));

} // namespace

Decoded<CoachCursor> CoachCursor::fromJson(const QJsonValue& value) { return kCursorFields.read(value); }

QJsonObject CoachCursor::toJson() const { return kCursorFields.write(*this); }

Decoded<CoachSnapshot> CoachSnapshot::fromJson(const QJsonValue& value) { return kSnapshotFields.read(value); }

CoachStreamState CoachStreamState::reduce(const CoachStreamState& state, const CoachSnapshot& snapshot)
{
    // An equal cursor is let through, and taking the same snapshot twice gives the same state.
    // After (0, done, 5), a cursor of (0, findings, 9) is ignored but (1, pending, 0) is taken.
    if (snapshot.cursor < state.cursor)
        return state;
    // Starts empty instead of copying the old state, so a final answer from an earlier attempt
    // does not linger.
    CoachStreamState next;
    next.cursor = snapshot.cursor;
    next.lead = snapshot.lead;
    QSet<QString> seen;
    // Seeding with the lead's id drops an aside that repeats the lead; among repeated asides the
    // first one stays.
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
