#include "hotkeys/ChordGate.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

TEST(ChordGateTest, FiresOncePerFullPressAfterARelease)
{
    using Kind = ChordGate::Decision::Kind;
    struct Obs {
        quint64 flags;
        quint64 atMs;
        ChordGate::Decision expected;
    };
    const quint64 chord = 0x28;
    const Obs seq[] = {
        {0x8, 1000, {}}, // one key of two
        {0x28, 1010, {Kind::fire}}, // a new gate fires on the first full press
        {0x28, 1020, {}}, // still held
        {0x0, 1050, {Kind::rearmed}},
        {0x28, 1149, {Kind::bounce, 99}}, // 99 ms after the rearm
        {0x20, 1160, {}},
        {0x28, 1170, {Kind::bounce}}, // never fully released since the bounce
        {0x0, 1200, {Kind::rearmed}},
        {0x0, 1210, {}},
        {0x28, 1300, {Kind::fire}}, // exactly 100 ms
    };
    ChordGate gate;
    for (const Obs& o : seq)
        EXPECT_EQ(gate.observe(o.flags, chord, o.atMs), o.expected) << o.atMs;
    EXPECT_EQ(gate.observe(0x28, 0, 2000), ChordGate::Decision{}); // no chord: nothing
}

TEST(RestartGuardTest, IgnoresTheEchoOnceWithin250Ms)
{
    struct Case {
        quint64 after;
        std::optional<quint64> echo;
    };
    for (const Case c : {Case{0, 0}, Case{249, 249}, Case{250, std::nullopt}, Case{5000, std::nullopt}}) {
        RestartGuard guard;
        guard.noteEnded(10'000);
        EXPECT_EQ(guard.takeEcho(10'000 + c.after), c.echo) << c.after;
        EXPECT_EQ(guard, RestartGuard{}); // cleared either way
        EXPECT_EQ(guard.takeEcho(10'000 + c.after), std::nullopt);
    }
}

} // namespace
