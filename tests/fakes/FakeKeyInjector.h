#pragma once

#include "platform/KeyInjector.h"

#include <functional>
#include <optional>

namespace vq::test {

// Records every chord; `onType` lets a test act as the application receiving it.
class FakeKeyInjector final : public KeyInjector {
public:
    QList<Chord> typed;
    std::optional<Error> error; // none: the chord is typed
    std::function<void(Chord)> onType;

    QCoro::Task<Result<Typed, Error>> type(Chord chord, CancelToken) override
    {
        typed.append(chord);
        if (error)
            co_return *error;
        if (onType)
            onType(chord);
        co_return Typed{};
    }
};

} // namespace vq::test
