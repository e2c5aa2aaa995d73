// The coach stream's wire types and their folding: the cursor's order and lenient phase, the
// snapshot's strict lead and final beside its lenient findings, and what each accepted snapshot
// leaves in the stream's state.
#include "coach/CoachStream.h"

#include <gtest/gtest.h>

using namespace vq;
using Phase = CoachCursor::Phase;

namespace {

// The values go in by position, so the order attempt, phase, count must match the cursor's own
// field order.
CoachCursor at(int attempt, Phase phase, int count) { return {attempt, phase, count}; }

// Fields not set here, such as the headline, keep their defaults, so two findings built from the
// same texts and kind compare equal. Tests rely on that to write expected lists in short form.
CoachAside finding(const char* before, const char* after, CoachTipKind kind = CoachTipKind::grammar)
{
    CoachAside a;
    a.kind = kind;
    a.before = QString::fromUtf8(before);
    a.after = QString::fromUtf8(after);
    return a;
}

} // namespace

// Each row differs first in the field that should decide, and several have a later field pulling
// the other way. In the second row findings with count 5 still comes before done with count 0,
// because the count matters only within one attempt and phase.
TEST(CoachStreamTest, CursorsOrderByAttemptThenPhaseThenCount)
{
    struct Row {
        CoachCursor lower;
        CoachCursor higher;
    };
    const Row rows[] = {
        {at(1, Phase::done, 0), at(2, Phase::pending, 0)},      {at(1, Phase::findings, 5), at(1, Phase::done, 0)},
        {at(1, Phase::findings, 2), at(1, Phase::findings, 3)}, {at(1, Phase::done, 9), at(1, Phase::failed, 0)},
        {at(0, Phase::pending, 0), at(0, Phase::lead, 0)},
    };
    // Both directions are checked, so an ordering that calls the two cursors equal, or each less
    // than the other, fails.
    for (const Row& row : rows) {
        EXPECT_LT(row.lower, row.higher);
        EXPECT_GT(row.higher, row.lower);
    }
    EXPECT_EQ(at(1, Phase::lead, 2), at(1, Phase::lead, 2));
}

// A missing or null number reads as 0, and an unknown or non-text phase reads as pending. A number
// of the wrong type, such as "1" or 1.5, fails the whole cursor instead of falling back.
TEST(CoachStreamTest, CursorDecodesLenientPhaseAndStrictNumbers)
{
    struct Row {
        const char* json;
        std::optional<CoachCursor> cursor;
    };
    const Row rows[] = {
        {"{}", at(0, Phase::pending, 0)},
        {R"({"attempt": 2, "phase": "findings", "count": 3})", at(2, Phase::findings, 3)},
        {R"({"attempt": null, "phase": "sideways", "count": null})", at(0, Phase::pending, 0)},
        {R"({"attempt": 1, "phase": 4})", at(1, Phase::pending, 0)},
        {R"({"attempt": "1"})", std::nullopt},
        {R"({"count": 1.5})", std::nullopt},
    };
    for (const Row& row : rows) {
        const Decoded<CoachCursor> cursor = Json::parseAs<CoachCursor>(QByteArray(row.json));
        EXPECT_EQ(cursor.toOptional(), row.cursor) << row.json;
    }
    // Writing uses the phase's name, the same spelling the decoder reads in the second row above.
    EXPECT_EQ(at(2, Phase::findings, 3).toJson(),
              (QJsonObject{{QStringLiteral("attempt"), 2},
                           {QStringLiteral("phase"), QStringLiteral("findings")},
                           {QStringLiteral("count"), 3}}));
}

TEST(CoachStreamTest, SnapshotDropsBadFindingsButNotABadLeadOrFinal)
{
    const Decoded<CoachSnapshot> bare = Json::parseAs<CoachSnapshot>(R"({"cursor": {}})");
    ASSERT_TRUE(bare);
    EXPECT_EQ(*bare, CoachSnapshot{});

    // The second finding has no "after", so it alone is dropped. The first and third stay in the
    // order they were sent.
    const Decoded<CoachSnapshot> some = Json::parseAs<CoachSnapshot>(R"({"cursor": {"phase": "findings"},
        "also": [{"kind": "grammar", "before": "a", "after": "b"}, {"kind": "grammar", "before": "c"},
                 {"kind": "vocabulary", "before": "e", "after": "f"}]})");
    ASSERT_TRUE(some);
    EXPECT_EQ(some->also, (QList<CoachAside>{finding("a", "b"), finding("e", "f", CoachTipKind::vocabulary)}));

    // An "also" that is not a list counts as no findings, and the good lead beside it survives.
    const Decoded<CoachSnapshot> notAList = Json::parseAs<CoachSnapshot>(R"({"cursor": {},
        "lead": {"kind": "grammar", "before": "a", "after": "b", "headline": "h", "explanation": "e"},
        "also": "findings"})");
    ASSERT_TRUE(notAList);
    EXPECT_TRUE(notAList->lead);
    EXPECT_TRUE(notAList->also.isEmpty());

    // A cursor must be present and valid, and a lead must be complete: the fourth body lacks only
    // the headline. The last body shows that a finding without "before" inside a final fails the
    // snapshot, though the same gap in the snapshot's own "also" would only drop that finding.
    for (const char* failing : {
             R"({})",
             R"({"cursor": null})",
             R"({"cursor": {"attempt": "x"}})",
             R"({"cursor": {}, "lead": {"kind": "grammar", "before": "a", "after": "b", "explanation": "e"}})",
             R"({"cursor": {}, "final": {"also": [{"kind": "grammar", "after": "b"}]}})",
         })
        EXPECT_FALSE(Json::parseAs<CoachSnapshot>(QByteArray(failing))) << failing;
}

TEST(CoachStreamTest, ReduceTakesTheWholeOfEachNewerSnapshot)
{
    CoachStreamState state;
    state.cursor = at(1, Phase::findings, 3);
    state.lead = CoachTip::promoting(finding("x", "y"));
    state.also = {finding("a", "b")};

    // Count 2 is behind the state's 3 in the same attempt and phase, so the state comes back
    // unchanged.
    CoachSnapshot older;
    older.cursor = at(1, Phase::findings, 2);
    EXPECT_EQ(CoachStreamState::reduce(state, older), state);

    // An equal cursor is still accepted. The snapshot replaces the state and is not merged into
    // it, so its missing lead and empty findings clear the old ones.
    CoachSnapshot same;
    same.cursor = state.cursor;
    const CoachStreamState sameTaken = CoachStreamState::reduce(state, same);
    EXPECT_EQ(sameTaken.cursor, state.cursor);
    EXPECT_FALSE(sameTaken.lead);
    EXPECT_TRUE(sameTaken.also.isEmpty());

    CoachResult final;
    final.language = QStringLiteral("fr");
    CoachStreamState done;
    done.cursor = at(1, Phase::done, 0);
    done.final = final;
    // Attempt 2 outranks a finished attempt 1, whatever the phases. The retry carries a final
    // while still pending, and that final is not taken over.
    CoachSnapshot retry;
    retry.cursor = at(2, Phase::pending, 0);
    retry.final = final;
    const CoachStreamState restarted = CoachStreamState::reduce(done, retry);
    EXPECT_EQ(restarted.cursor, retry.cursor);
    EXPECT_FALSE(restarted.final);

    // Findings A, B, A' (A's key) under a lead with B's key: only A stays.
    CoachSnapshot repeats;
    repeats.cursor = at(1, Phase::findings, 4);
    // The copy differs from the first finding only in its headline, which is not part of the key.
    // The expected finding has no headline, so it is the first of the repeats that stays.
    CoachAside aAgain = finding("a", "b");
    aAgain.headline = QStringLiteral("again");
    repeats.also = {finding("a", "b"), finding("c", "d"), aAgain};
    repeats.lead = CoachTip::promoting(finding("c", "d"));
    EXPECT_EQ(CoachStreamState::reduce(state, repeats).also, QList<CoachAside>{finding("a", "b")});

    // Count 5 is newer than the state's 3, so the snapshot is accepted, but its final is ignored
    // in the findings phase. The same final is kept once the cursor says done.
    CoachSnapshot early;
    early.cursor = at(1, Phase::findings, 5);
    early.final = final;
    EXPECT_FALSE(CoachStreamState::reduce(state, early).final);
    early.cursor = at(1, Phase::done, 0);
    EXPECT_EQ(CoachStreamState::reduce(state, early).final, final);
}
