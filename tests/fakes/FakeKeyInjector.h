#pragma once

#include "platform/KeyInjector.h"

#include <functional>

namespace vq::test {

// Records every chord; `onType` lets a test act as the application receiving it.
class FakeKeyInjector final : public KeyInjector {
public:
    QList<Chord> typed;
    Error error = Error::none;
    std::function<void(Chord)> onType;

    QCoro::Task<Result> type(Chord chord, CancelToken) override
    {
        typed.append(chord);
        if (onType && error == Error::none)
            onType(chord);
        Result r;
        r.error = error;
        co_return r;
    }
};

} // namespace vq::test
