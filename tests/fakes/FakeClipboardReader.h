#pragma once

#include "platform/ClipboardReader.h"

namespace vq::test {

// A clipboard whose read a test answers: at once with `contents` (`primary` for the primary
// selection), or later through `last` (`answerLater`), or never.
class FakeClipboardReader final : public ClipboardReader {
public:
    std::optional<Contents> contents = Contents{};
    std::optional<Contents> primary = Contents{};
    bool answerLater = false;
    Pending<std::optional<Contents>> last;
    int reads = 0;
    QList<Selection> asked; // every read's selection, in order

    Pending<std::optional<Contents>> read(Selection which) override
    {
        ++reads;
        asked.append(which);
        last = {};
        if (!answerLater)
            last.set(which == Selection::primary ? primary : contents);
        return last;
    }
};

} // namespace vq::test
