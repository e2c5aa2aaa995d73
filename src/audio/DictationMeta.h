#pragma once

#include "service/ServiceRequest.h"
#include "style/WritingStyle.h"

#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace vq {

class Workspace;
struct RunningApp;

// What the service learns about the application a take is dictated into: its id, the local hour
// and the writing-style category the person's settings give it. It travels as headers on the
// transcription request and on every streamed slice; the category chooses the style sent.
struct DictationMeta {
    std::optional<QString> appId;
    int localHour = 0;
    StyleCategory styleCategory = StyleCategory::other;

    bool operator==(const DictationMeta&) const = default;

    // "X-App-Id" when the app id is a plausible one (letters, digits and "._+-": another program
    // chooses its own window class), and "X-Local-Hour" always.
    void apply(ServiceRequest& request) const;

    // The metadata of an application at this hour. With formatting on, a browser's window title
    // is read too, since a web application in it can decide the category.
    static DictationMeta read(Workspace& workspace, const std::optional<RunningApp>& app, bool formatting,
                              const QMap<QString, StyleCategory>& overrides);
    // The metadata of the application in front now.
    static DictationMeta now(Workspace& workspace, bool formatting, const QMap<QString, StyleCategory>& overrides);
    // For re-sending a stored take whose application is known only by its id.
    static DictationMeta retrying(const std::optional<QString>& appId, const QMap<QString, StyleCategory>& overrides);
    // An id fit for the header, or nothing.
    static std::optional<QString> plausibleAppId(const std::optional<QString>& appId);

    // What a take's upload sets on each of its slices: this metadata's headers (apply), or nothing
    // for a take without it.
    static std::function<void(ServiceRequest&)> sliceHeaders(const std::optional<DictationMeta>& meta)
    {
        if (!meta)
            return {};
        return [meta = *meta](ServiceRequest& request) { meta.apply(request); };
    }
};

} // namespace vq
