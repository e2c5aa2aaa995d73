#pragma once

#include "app/WritingStyle.h"
#include "service/ServiceRequest.h"

#include <QString>

#include <optional>

namespace vq {

// What the service learns about the application a take is dictated into: its id, the local hour
// and the writing-style category the person's settings give it. It travels as headers on the
// transcription request and on every streamed slice; the category chooses the style sent.
struct DictationMeta {
    std::optional<QString> appId;
    int localHour = 0;
    StyleCategory styleCategory = StyleCategory::other;

    bool operator==(const DictationMeta&) const = default;

    // "X-App-Id" when there is a non-empty app id (made safe for a header), and "X-Local-Hour".
    void apply(ServiceRequest& request) const;

    // PLACEHOLDER until the front application and the style table are built: the metadata of no
    // application at the current local hour (category other).
    static DictationMeta now();
};

} // namespace vq
