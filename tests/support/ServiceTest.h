#pragma once

#include "core/Shared.h"
#include "fakes/FakeTokenSource.h"
#include "service/NetSessions.h"
#include "service/NetTrace.h"
#include "service/ServerClient.h"
#include "support/FakeService.h"
#include "support/TestClock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>

namespace vq::test {

// A test against the fake service on the manual clock: the fake listens on 127.0.0.1 and is the
// service origin, the session has the token "test-token", and the client, its managers and the
// network trace are fresh. The origin is fixed on first use, once per case (the case's end ends
// the values Env fixed).
class ServiceTest : public ClockTest {
protected:
    static constexpr const char* kToken = "test-token";

    ~ServiceTest() override
    {
        m_installed.reset();
        fake.reset();
        QCoreApplication::processEvents();
    }

    ServerClient& client() { return ServerClient::shared(); }

    // Runs the event loop until `task` is done (a guard of `realMs` real time for loopback
    // traffic, not a clock) and answers its value or rethrows its exception; a task still
    // running then fails the test. (QCoro::waitFor never returns from a task that threw.)
    template <class T>
    static T finish(QCoro::Task<T>& task, int realMs = 10'000)
    {
        using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
        std::optional<Stored> value;
        std::exception_ptr error;
        bool done = false;
        auto collect = [](QCoro::Task<T>& t, std::optional<Stored>& v, std::exception_ptr& e,
                          bool& d) -> QCoro::Task<void> {
            try {
                if constexpr (std::is_void_v<T>) {
                    co_await t;
                    v.emplace();
                } else {
                    v.emplace(co_await t);
                }
            } catch (...) {
                e = std::current_exception();
            }
            d = true;
        };
        auto collecting = collect(task, value, error, done);
        QDeadlineTimer deadline(realMs);
        while (!done && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        if (!done)
            throw std::runtime_error("the task did not finish");
        if (error)
            std::rethrow_exception(error);
        if constexpr (!std::is_void_v<T>)
            return std::move(*value);
    }
    template <class T>
    static T finish(QCoro::Task<T>&& task, int realMs = 10'000)
    {
        return finish(task, realMs);
    }

    // Lets queued work (reactions, late signals) run.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // Runs the loop until no request of the client runs and the work queued behind the last
    // answer ran too (a guard of `realMs` real time for loopback traffic, not a clock): what a
    // step started has ended, whether it sent requests or none. False when a request still runs.
    static bool settleNetwork(int realMs = 10'000)
    {
        QDeadlineTimer deadline(realMs);
        for (;;) {
            settle();
            if (NetSessions::running() == 0)
                return true;
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        }
    }

    std::unique_ptr<FakeService> fake = startedFake(*clock);
    std::shared_ptr<FakeTokenSource> tokens = std::make_shared<FakeTokenSource>(QString::fromLatin1(kToken));

private:
    static std::unique_ptr<FakeService> startedFake(Clock& clock)
    {
        auto fake = std::make_unique<FakeService>(clock);
        if (!fake->start())
            throw std::runtime_error("the fake service cannot listen");
        fake->becomeServiceOrigin();
        return fake;
    }

    // The client and its neighbours, installed once the fake is the origin and ended before it.
    struct Installed {
        explicit Installed(ManualClock& clock, std::shared_ptr<FakeTokenSource> tokens)
            : tokens(std::move(tokens)), trace(std::make_shared<NetTrace>(clock, [] { return NetworkPath{}; }))
        { }
        ScopedShared<TokenSource> tokens;
        ScopedShared<NetTrace> trace;
        ScopedShared<NetSessions> sessions{std::make_shared<NetSessions>()};
        ScopedShared<ServerClient> client{std::make_shared<ServerClient>()};
    };
    std::optional<Installed> m_installed{std::in_place, *clock, tokens};
};

} // namespace vq::test
