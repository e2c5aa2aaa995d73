#pragma once

#include "coach/CoachResult.h"
#include "coach/findings/CoachTip.h"
#include "core/Decoding.h"
#include "core/WireValue.h"

#include <QJsonObject>
#include <QList>

#include <compare>
#include <optional>

namespace vq {

// How far a streamed coach answer has come. Sent back with the next poll as "after".
struct CoachCursor {
    // In stream order: a later phase outranks an earlier one of the same attempt.
    enum class Phase {
        pending, // nothing produced yet
        lead, // the lead finding is known
        findings, // further findings are arriving
        done, // the final answer is ready
        failed, // the coach gave up
    };

    int attempt = 0; // a later attempt outranks everything of an earlier one
    Phase phase = Phase::pending;
    int count = 0; // grows within a phase as the stream produces items

    // By attempt, then phase, then count.
    friend auto operator<=>(const CoachCursor&, const CoachCursor&) = default;

    // A missing or null attempt or count is 0 and any other non-integer fails; a phase that is
    // missing, not a string or none of the five reads as pending.
    static Decoded<CoachCursor> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
};

template <>
struct WireTable<CoachCursor::Phase> {
    static constexpr const char* name = "coach stream phase";
    static constexpr WireRow<CoachCursor::Phase> rows[] = {{CoachCursor::Phase::pending, "pending"},
                                                           {CoachCursor::Phase::lead, "lead"},
                                                           {CoachCursor::Phase::findings, "findings"},
                                                           {CoachCursor::Phase::done, "done"},
                                                           {CoachCursor::Phase::failed, "failed"}};
};

// One answer of a coach stream still at work: its cursor, the lead once known, the further
// findings so far and, at the end, the final answer. The cursor is required and the lead and
// final are read strictly; a further finding that does not decode is dropped, and an "also" that
// is not a list is empty.
struct CoachSnapshot {
    CoachCursor cursor;
    std::optional<CoachTip> lead;
    QList<CoachAside> also;
    std::optional<CoachResult> final;

    friend bool operator==(const CoachSnapshot&, const CoachSnapshot&) = default;

    static Decoded<CoachSnapshot> fromJson(const QJsonValue& value);
};

// The snapshots of one stream folded together. A new stream starts at (0, pending, 0) with
// nothing found.
struct CoachStreamState {
    CoachCursor cursor;
    std::optional<CoachTip> lead;
    QList<CoachAside> also; // without the lead's finding and without repeats
    std::optional<CoachResult> final; // only once a done snapshot was taken

    friend bool operator==(const CoachStreamState&, const CoachStreamState&) = default;

    // The state after `snapshot`: unchanged when its cursor is lower, else the snapshot's whole
    // lead and findings (every snapshot brings the whole list) and its final in the done phase.
    static CoachStreamState reduce(const CoachStreamState& state, const CoachSnapshot& snapshot);
};

} // namespace vq
