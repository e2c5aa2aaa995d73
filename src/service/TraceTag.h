#pragma once

#include "service/ServiceRequest.h"

#include <QString>

#include <optional>

namespace vq {

// Which take and which leg of its transport a request belongs to. It travels on the request as
// an attribute, so the transport can trace every request of a take wherever it was built.
struct TraceTag {
    QString take;
    QString leg; // "stream", "batch" or "retry" for transcriptions, "slice" for streamed audio

    bool operator==(const TraceTag&) const = default;

    void applyTo(ServiceRequest& request) const;
    static std::optional<TraceTag> of(const ServiceRequest& request);
};

} // namespace vq
