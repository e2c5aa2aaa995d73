#pragma once

#include "platform/ClipboardReader.h"

namespace vq::test {

// A clipboard whose read a test answers: at once with `contents`, or later through `last`
// (`answerLater`), or never.
class FakeClipboardReader final : public ClipboardReader {
public:
    std::optional<Contents> contents = Contents{};
    bool answerLater = false;
    Pending<std::optional<Contents>> last;
    int reads = 0;

    Pending<std::optional<Contents>> read() override
    {
        ++reads;
        last = {};
        if (!answerLater)
            last.set(contents);
        return last;
    }
};

} // namespace vq::test
