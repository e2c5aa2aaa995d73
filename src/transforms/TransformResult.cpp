#include "transforms/TransformResult.h"

namespace vq {

Decoded<TransformResult> TransformResult::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a transform answer");
    TransformResult result;
    result.kind = read.required<QString>("kind");
    result.text = read.optional<QString>("text");
    result.clean = read.required<bool>("clean");
    return read.finish(std::move(result));
}

} // namespace vq
