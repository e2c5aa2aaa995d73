#pragma once

#include "core/WireValue.h"
#include "navigation/TransformKind.h"

#include <QString>

#include <array>
#include <optional>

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

inline constexpr std::array<Transform, 4> kAllTransforms{Transform::proofread, Transform::polish, Transform::prompt,
                                                         Transform::nativize};

namespace Transforms {

// The localised title, tagline and blurb of a transform.
QString title(Transform transform);
QString tagline(Transform transform);
QString blurb(Transform transform);
// The fixed title of the transform in other applications' menus (the desktop file's actions):
// the same in every language.
QString serviceTitle(Transform transform);

// The rewrite of the same name; none for proofreading.
std::optional<TransformKind> kindOf(Transform transform);
Transform transformOf(TransformKind kind);

} // namespace Transforms

} // namespace vq
