/*
 * Decodes a rewrite answer through one constant table that ties JSON keys to struct members;
 * fromJson just runs the value through that table.
 */
#include "transforms/TransformResult.h"

#include "core/JsonFields.h"

namespace vq {

namespace {

constexpr auto kTransformResultFields = Json::fields<TransformResult>(
    "a transform answer", Json::required("kind", &TransformResult::kind),
    Json::optional("text", &TransformResult::text), Json::required("clean", &TransformResult::clean));

} // namespace

Decoded<TransformResult> TransformResult::fromJson(const QJsonValue& value)
{
    return kTransformResultFields.read(value);
}

} // namespace vq
