#pragma once

#include "core/Result.h"

#include <optional>

namespace vq::test {

// Why `result` failed, or none when it holds a value: one comparison checks both the outcome and
// the error (`EXPECT_EQ(errorOf(start()), std::nullopt)`).
template <class T, class E>
std::optional<E> errorOf(const Result<T, E>& result)
{
    return result ? std::nullopt : std::optional<E>(result.error());
}

} // namespace vq::test
