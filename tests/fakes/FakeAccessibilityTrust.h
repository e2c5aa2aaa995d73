#pragma once

#include "platform/AccessibilityTrust.h"

namespace vq::test {

// A trust that tests set directly. Answers at once.
class FakeAccessibilityTrust final : public AccessibilityTrust {
public:
    bool trusted = false;
    Error readError = Error::none;   // when set, every read fails with it
    Error promptError = Error::none; // when set, prompt() fails with it and changes nothing
    int reads = 0;
    int prompts = 0;

    QCoro::Task<Reading> read() override
    {
        ++reads;
        if (readError != Error::none)
            co_return Reading{false, readError};
        co_return Reading{trusted, Error::none};
    }

    QCoro::Task<Error> prompt() override
    {
        ++prompts;
        if (promptError == Error::none)
            trusted = true;
        co_return promptError;
    }
};

} // namespace vq::test
