#pragma once

#include "core/WireValue.h"

namespace vq {

// The four transforms of selected text: proofreading and the three rewrites.
enum class Transform {
    proofread,
    polish,
    prompt,
    nativize
};

template <>
struct WireTable<Transform> {
    static constexpr const char* name = "transform";
    static constexpr WireRow<Transform> rows[] = {{Transform::proofread, "proofread"},
                                                  {Transform::polish, "polish"},
                                                  {Transform::prompt, "prompt"},
                                                  {Transform::nativize, "nativize"}};
};

} // namespace vq
