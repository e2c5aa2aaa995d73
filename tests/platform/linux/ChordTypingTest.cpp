/*
 * Checks how typeChord turns a chord into key strokes, against a fake keyboard and a virtual
 * clock, so no display or real waiting is involved. The fixture's type() runs the coroutine and
 * advances the clock a millisecond at a time until it yields a result or is cancelled. The fake
 * reads the same clock to decide which modifiers are still down, and shares the injection window
 * with typeChord to note whether it was open at the moment of sending. The cases cover free
 * modifiers, held ones, failures and cancellation.
 */
#include "platform/linux/ChordTyping.h"

#include "platform/KeyCodes.h"
#include "support/ErrorOf.h"
#include "support/TestClock.h"
#include "support/TestKeys.h"

#include <QCoreApplication>

#include <functional>

using namespace vq;
using namespace vq::test;
using namespace vq::x11;

namespace {

// Keys whose modifiers are let go at given virtual times; records what is sent and whether the
// injection window was open meanwhile.
class FakeKeys final : public SyntheticKeys {
public:
    explicit FakeKeys(Clock& clock, InjectionWindow& window) : m_clock(clock), m_window(window) { }

    std::optional<KeyInjector::Error> prepareError; // none: ready
    std::optional<KeyInjector::Error> sendError; // none: sent
    // Modifier key -> the virtual time it is let go (never when absent from `releasedAt`).
    std::map<quint16, qint64> releasedAt;
    QList<quint16> heldForever;
    // Makes modifiersDown answer nullopt, which differs from an empty list: the state is unknown,
    // not "nothing held".
    bool unreadable = false;

    std::vector<Stroke> sent;
    bool windowOpenWhileSending = false;
    int reads = 0;

    Result<void, KeyInjector::Error> prepare() override
    {
        if (prepareError)
            return *prepareError;
        return {};
    }
    // Derives the state from virtual time: a key due at 50 is down at 49 and up at 50.
    std::optional<QList<quint16>> modifiersDown() override
    {
        ++reads;
        if (unreadable)
            return std::nullopt;
        QList<quint16> down = heldForever;
        for (const auto& [code, at] : releasedAt)
            if (m_clock.monotonicMs() < at)
                down << code;
        return down;
    }
    // Only "v" has a key here, so any other character takes the path of a missing key.
    std::optional<quint16> keyFor(char32_t c) override
    {
        if (c == U'v')
            return kV;
        return std::nullopt;
    }
    // Each call replaces the recorded strokes, so a test that expects releases and chord together
    // also requires them to come in a single send. The window is sampled here, during the call,
    // because its state afterwards would prove nothing.
    Result<void, KeyInjector::Error> send(const std::vector<Stroke>& strokes) override
    {
        windowOpenWhileSending = m_window.isOpen();
        sent = strokes;
        if (sendError)
            return *sendError;
        return {};
    }

private:
    Clock& m_clock;
    InjectionWindow& m_window;
};

class ChordTypingTest : public test::ClockTest {
protected:
    // Types the chord and moves virtual time until it is done; answers the result and the time
    // it took.
    using Typed = Result<KeyInjector::Typed, KeyInjector::Error>;
    // Gives up after 1000 turns, which is 1000 virtual milliseconds. A cancelled run has no
    // result, so a default one is returned and the caller looks at `cancelled` instead.
    std::pair<Typed, qint64> type(KeyInjector::Chord chord, CancelToken token = {})
    {
        std::optional<Typed> result;
        const qint64 start = clock->monotonicMs();
        auto run = launch([&]() -> QCoro::Task<void> {
            try {
                result = co_await typeChord(keys, chord, token, *clock, window);
            } catch (const Cancelled&) {
                cancelled = true;
            }
        });
        for (int i = 0; i < 1000 && !result && !cancelled; ++i) {
            QCoreApplication::processEvents();
            clock->advance(1);
        }
        return {result.value_or(Typed{}), clock->monotonicMs() - start};
    }

    InjectionWindow window;
    // Keeps references to the clock and the window, so `window` has to be declared before it and
    // outlive it.
    FakeKeys keys{*clock, window};
    // Not reset by type(): once set, a later call in the same test would leave its loop at once.
    bool cancelled = false;
    const KeyInjector::Chord ctrlV{U'v', KeyInjector::control};
};

using Strokes = std::vector<SyntheticKeys::Stroke>;

TEST_F(ChordTypingTest, TypesTheChordAtOnceWhenNoModifierIsHeld)
{
    const auto [result, took] = type(ctrlV);
    ASSERT_EQ(test::errorOf(result), std::nullopt);
    EXPECT_TRUE(result->heldModifiers.isEmpty());
    EXPECT_TRUE(result->releasedModifiers.isEmpty());
    EXPECT_EQ(keys.sent, (Strokes{{kLeftCtrl, true}, {kV, true}, {kV, false}, {kLeftCtrl, false}}));
    EXPECT_TRUE(keys.windowOpenWhileSending);
    EXPECT_LE(took, 1);

    keys.sent.clear();
    // Modifiers go up in the reverse of the order they went down, around the key itself.
    type({U'v', KeyInjector::control | KeyInjector::shift});
    EXPECT_EQ(
        keys.sent,
        (Strokes{
            {kLeftCtrl, true}, {kLeftShift, true}, {kV, true}, {kV, false}, {kLeftShift, false}, {kLeftCtrl, false}}));

    // A key that types no character, named by its code.
    keys.sent.clear();
    EXPECT_EQ(test::errorOf(type(KeyInjector::Chord::ofKey(KeyCode::insert, KeyInjector::shift)).first), std::nullopt);
    EXPECT_EQ(keys.sent,
              (Strokes{{kLeftShift, true}, {KeyCode::insert, true}, {KeyCode::insert, false}, {kLeftShift, false}}));
}

TEST_F(ChordTypingTest, WaitsForHeldModifiersAndReleasesThoseStillHeldAfterTheWait)
{
    struct Case {
        const char* name;
        std::map<quint16, qint64> releasedAfter; // ms from the start
        QList<quint16> released;
        qint64 tookAtLeast, tookAtMost;
    };
    // The wait ends at 300 ms. A key let go at 290 is still noticed and needs no release, while
    // one due at 10'000 outlasts the wait and is released by typeChord. In the last case the
    // control key goes up by itself at 40, so only the other is released.
    const Case cases[] = {
        {"let go early", {{kRightCtrl, 50}}, {}, 50, 70},
        {"let go at the last look", {{kRightCtrl, 290}}, {}, 290, 300},
        {"still held", {{kRightOpt, 10'000}}, {kRightOpt}, 300, 300},
        {"one of two still held", {{kRightCtrl, 40}, {kRightOpt, 10'000}}, {kRightOpt}, 300, 300},
    };
    for (const Case& c : cases) {
        keys.releasedAt.clear();
        for (const auto& [code, after] : c.releasedAfter)
            keys.releasedAt[code] = clock->monotonicMs() + after;
        const auto [result, took] = type(ctrlV);
        ASSERT_EQ(test::errorOf(result), std::nullopt) << c.name;
        // Counts the modifiers found down at the start, including those let go during the wait.
        EXPECT_EQ(result->heldModifiers.size(), qsizetype(c.releasedAfter.size())) << c.name;
        EXPECT_EQ(result->releasedModifiers, c.released) << c.name;
        EXPECT_GE(took, c.tookAtLeast) << c.name;
        EXPECT_LE(took, c.tookAtMost) << c.name;
        // Released first, then the chord, all inside our window.
        Strokes expected;
        for (quint16 code : c.released)
            expected.push_back({code, false});
        for (const auto& s : Strokes{{kLeftCtrl, true}, {kV, true}, {kV, false}, {kLeftCtrl, false}})
            expected.push_back(s);
        EXPECT_EQ(keys.sent, expected) << c.name;
        EXPECT_TRUE(keys.windowOpenWhileSending);
        clock->advance(InjectionWindow::kLingerMs);
    }
}

TEST_F(ChordTypingTest, FailuresTypeNothing)
{
    keys.prepareError = KeyInjector::Error::unsupported;
    EXPECT_EQ(test::errorOf(type(ctrlV).first), KeyInjector::Error::unsupported);
    // Cleared because a failing prepare would hide the errors the next steps look for.
    keys.prepareError.reset();
    EXPECT_EQ(test::errorOf(type({U'\u0416', KeyInjector::control}).first), KeyInjector::Error::noSuchKey);
    keys.unreadable = true;
    EXPECT_EQ(test::errorOf(type(ctrlV).first), KeyInjector::Error::noDisplay);
    // Nothing cleared `sent` in between, so this covers all three failed attempts.
    EXPECT_TRUE(keys.sent.empty());
    EXPECT_FALSE(window.isOpen());

    keys.unreadable = false;
    // A held key puts a wait ahead of the chord. With the token already cancelled, the run must
    // end there instead of releasing the key and typing.
    keys.heldForever = {kRightOpt};
    CancelToken token;
    token.cancel();
    type(ctrlV, token);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(keys.sent.empty());
}

} // namespace
