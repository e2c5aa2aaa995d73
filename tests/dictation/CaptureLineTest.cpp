/*
 * Checks that CaptureLine runs the opens of a microphone capture one at a time and closes a
 * capture that nobody takes over. Each open has a ticket, an optional wait for the previous stop,
 * and a start that a test holds at a gate. The tests let starts end in a chosen order, then
 * compare the trace of steps, the number of closes and each open's result. A ticket is finished
 * with by takeOver, which leaves the capture running, or by withdraw, which closes it if it
 * opened.
 */
#include "dictation/CaptureLine.h"
#include "core/Task.h"
#include "support/TestClock.h"

#include <QStringList>

using namespace vq;

namespace {

// Starts that finish when the test says so, each noting when it began and ended.
class CaptureLineTest : public test::ClockTest {
protected:
    // Shared by the test and the waiting start. The error is read only after the wait, so a test
    // may set it at any time before finish().
    struct Gate {
        AsyncEvent event;
        std::optional<RecorderError> error;
    };
    static QCoro::Task<std::optional<RecorderError>> gatedStart(std::shared_ptr<Gate> gate, QStringList* trace,
                                                                QString name)
    {
        trace->append(name + QStringLiteral(" begins"));
        co_await gate->event.wait();
        trace->append(name + QStringLiteral(" ends"));
        co_return gate->error;
    }
    static QCoro::Task<void> waitFor(AsyncEvent event, QStringList* trace)
    {
        co_await event.wait();
        trace->append(QStringLiteral("previous stop done"));
    }
    // Empty while the open is still running. After that it holds the start's error, or true for a
    // capture that opened and false for one whose ticket was withdrawn meanwhile.
    struct Outcome {
        std::optional<Result<bool, RecorderError>> result;
    };
    // A static coroutine that takes its arguments by value or pointer, so they live in its frame
    // after open() has returned.
    static QCoro::Task<void> runOpen(CaptureLine* line, int ticket, CaptureLine::After after, CaptureLine::Start start,
                                     std::shared_ptr<Outcome> out)
    {
        out->result = co_await line->open(ticket, std::move(after), std::move(start));
    }
    // Opens `ticket` with a start gated by a new gate; answers the gate and the outcome.
    std::pair<std::shared_ptr<Gate>, std::shared_ptr<Outcome>> open(int ticket, const QString& name,
                                                                    CaptureLine::After after = {})
    {
        auto gate = std::make_shared<Gate>();
        auto out = std::make_shared<Outcome>();
        tasks.push_back(runOpen(
            &line, ticket, std::move(after), [gate, this, name] { return gatedStart(gate, &trace, name); }, out));
        // Lets the new open run as far as it can: to its own gate, or to its place behind an
        // earlier open.
        clock->advance(0);
        return {gate, out};
    }
    void finish(Gate& gate)
    {
        gate.event.set();
        clock->advance(0);
    }

    QStringList trace;
    int closes = 0;
    CaptureLine line{[this] {
        ++closes;
        trace.append(QStringLiteral("close"));
    }};
    // Declared last and so destroyed first, while the line and the trace that the coroutines point
    // to still exist.
    std::vector<QCoro::Task<void>> tasks;
};

TEST_F(CaptureLineTest, OpensRunOneAfterAnotherAndAfterThePreviousStop)
{
    const int first = line.issueTicket(), second = line.issueTicket();
    EXPECT_EQ(second, first + 1);
    AsyncEvent stopped;
    auto [gate1, out1] = open(first, QStringLiteral("first"));
    auto [gate2, out2] = open(second, QStringLiteral("second"), [&] { return waitFor(stopped, &trace); });
    EXPECT_EQ(trace, QStringList{QStringLiteral("first begins")}) << "the second waits for the first";

    finish(*gate1);
    ASSERT_TRUE(out1->result);
    // The first star opens the optional, the second the Result, leaving the bool.
    EXPECT_TRUE(out1->result->ok() && **out1->result);
    EXPECT_TRUE(line.isOpened(first));
    // Only the first start's two entries are there: the second open has its turn now but is held
    // by stopped.
    EXPECT_EQ(trace.size(), 2) << "and then for the previous take's stop";

    stopped.set();
    clock->advance(0);
    finish(*gate2);
    EXPECT_EQ(
        trace,
        (QStringList{QStringLiteral("first begins"), QStringLiteral("first ends"), QStringLiteral("previous stop done"),
                     QStringLiteral("second begins"), QStringLiteral("second ends")}));
    line.takeOver(first);
    line.takeOver(second);
    EXPECT_FALSE(line.isLive(first) || line.isOpened(first));
    EXPECT_EQ(closes, 0) << "a take-over closes nothing";
}

TEST_F(CaptureLineTest, WithdrawBeforeAndAfterTheOpen)
{
    const int early = line.issueTicket();
    auto [gate, out] = open(early, QStringLiteral("early"));
    line.withdraw(early); // given up while the start runs: nothing to close yet
    EXPECT_EQ(closes, 0);
    finish(*gate);
    EXPECT_EQ(closes, 1) << "the capture opened too late is closed at once";
    ASSERT_TRUE(out->result);
    // A withdrawn open ends with false, not with an error.
    EXPECT_FALSE(**out->result);

    const int late = line.issueTicket();
    auto [gate2, out2] = open(late, QStringLiteral("late"));
    finish(*gate2);
    EXPECT_TRUE(**out2->result);
    line.withdraw(late);
    EXPECT_EQ(closes, 2) << "withdrawn after its open, before the take took it over";
    line.withdraw(late);
    line.withdraw(99);
    EXPECT_EQ(closes, 2) << "twice, or never opened: nothing";
}

TEST_F(CaptureLineTest, AFailingStartLeavesLaterOpensWorking)
{
    const int failing = line.issueTicket(), next = line.issueTicket();
    auto [gate1, out1] = open(failing, QStringLiteral("failing"));
    auto [gate2, out2] = open(next, QStringLiteral("next"));
    // Set while the start waits at its gate, so the start returns it once released.
    gate1->error = RecorderError::noInputDevice();
    finish(*gate1);
    ASSERT_TRUE(out1->result);
    ASSERT_FALSE(out1->result->ok());
    EXPECT_EQ(out1->result->error(), RecorderError::noInputDevice());
    EXPECT_TRUE(line.isLive(failing)) << "the caller withdraws a failed ticket";
    // A start that failed opened nothing, so there is nothing to close.
    EXPECT_EQ(closes, 0);

    finish(*gate2);
    EXPECT_TRUE(**out2->result);
}

} // namespace
