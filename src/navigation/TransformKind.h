#pragma once

#include "core/WireValue.h"

#include <QString>

#include <array>

namespace vq {

// The three rewrites of selected text, in their order. The case name is the printed and wire form
// ("kind" of a rewrite request, the key of its shortcut). Proofreading is not one: it has its own
// request and answer.
enum class TransformKind {
    polish,
    prompt,
    nativize
};

template <>
struct WireTable<TransformKind> {
    static constexpr const char* name = "transform kind";
    static constexpr WireRow<TransformKind> rows[] = {
        {TransformKind::polish, "polish"}, {TransformKind::prompt, "prompt"}, {TransformKind::nativize, "nativize"}};
};

inline constexpr std::array<TransformKind, 3> kAllTransformKinds{TransformKind::polish, TransformKind::prompt,
                                                                 TransformKind::nativize};

inline QString transformKindName(TransformKind kind) { return toWire(kind); }

} // namespace vq
