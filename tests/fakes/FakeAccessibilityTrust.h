#pragma once

#include "core/Task.h"
#include "platform/AccessibilityTrust.h"

#include <functional>
#include <optional>

namespace vq::test {

// A trust that tests set directly. Answers at once, or once `answerGate` is set.
class FakeAccessibilityTrust final : public AccessibilityTrust {
public:
    // A trust the person already granted.
    static std::shared_ptr<FakeAccessibilityTrust> granted()
    {
        auto trust = std::make_shared<FakeAccessibilityTrust>();
        trust->trusted = true;
        return trust;
    }

    bool trusted = false;
    std::optional<Error> readError; // when set, every read fails with it
    std::optional<Error> promptError; // when set, prompt() fails with it and changes nothing
    int reads = 0;
    int abandonedReads = 0; // reads whose token was cancelled while they waited for the gate
    int prompts = 0;
    std::optional<AsyncEvent> answerGate; // while unset, reads wait for it
    bool tellsChanges = false; // follow() takes its callback; else the trust must be polled
    std::function<void()> changed; // the callback follow() took

    // The trust says it may have changed.
    void tell()
    {
        if (changed)
            changed();
    }

    QCoro::Task<Reading> read(CancelToken token = {}) override
    {
        ++reads;
        if (answerGate) {
            AsyncEvent gate = *answerGate; // shares its state: the fake may change meanwhile
            try {
                co_await gate.wait(token);
            } catch (const Cancelled&) {
                ++abandonedReads;
                co_return Error::noAnswer;
            }
        }
        if (readError)
            co_return *readError;
        co_return trusted;
    }

    bool follow(std::function<void()> callback) override
    {
        if (!tellsChanges)
            return false;
        changed = std::move(callback);
        return true;
    }

    QCoro::Task<Result<void, Error>> prompt(CancelToken = {}) override
    {
        ++prompts;
        if (promptError)
            co_return *promptError;
        trusted = true;
        co_return {};
    }
};

} // namespace vq::test
