#pragma once

#include "core/Decoding.h"

#include <QString>

#include <optional>

namespace vq {

// The service's answer to a rewrite ("api/v1/transform"). Only decoded: "kind" and "clean" are
// required, "text" may be missing or null, other keys are ignored.
struct TransformResult {
    QString kind; // the rewrite the service performed
    std::optional<QString> text; // the rewritten text
    bool clean = false; // the service found nothing to change

    friend bool operator==(const TransformResult&, const TransformResult&) = default;

    static Decoded<TransformResult> fromJson(const QJsonValue& value);
};

} // namespace vq
