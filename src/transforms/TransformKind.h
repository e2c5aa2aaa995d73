#pragma once

#include <QString>

#include <array>

namespace vq {

// The three rewrites of selected text, in their order. The case name is the printed and wire form.
enum class TransformKind {
    polish,
    prompt,
    nativize
};

inline constexpr std::array<TransformKind, 3> kAllTransformKinds{TransformKind::polish, TransformKind::prompt,
                                                                 TransformKind::nativize};

inline QString transformKindName(TransformKind kind)
{
    switch (kind) {
    case TransformKind::polish: return QStringLiteral("polish");
    case TransformKind::prompt: return QStringLiteral("prompt");
    case TransformKind::nativize: return QStringLiteral("nativize");
    }
    return {};
}

} // namespace vq
