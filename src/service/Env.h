#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace vq {

// Where the service is and what this build is. Every value is fixed on first use but the
// application version, which is read on every use.
class Env {
public:
    // The built-in origin of the service.
    static constexpr const char* kBuiltInOrigin = "https://api.voxquill.app";
    // Developers and tests point the client elsewhere with this variable (see `parseOrigin`).
    static constexpr const char* kOriginVariable = "VOXQUILL_SERVICE_ORIGIN";

    // The service's origin; every API path is appended to it.
    static QUrl serverURL();
    // The service's web origin (the same value); the download page is opened from it.
    static QUrl siteURL() { return serverURL(); }
    static QUrl termsURL();
    static QUrl privacyURL();
    // True when "VOXQUILL_WINDOW_PREVIEW" is set and not empty.
    static bool isWindowPreview();
    // The application's version, "0.0.0" when it has none.
    static QString appVersion();

    // An origin override as it may be used: https with any host, or http with a loopback
    // address (127.0.0.0/8 or ::1), never with user information, a path, a query or a fragment.
    // Anything else gives nothing, and the built-in origin stays.
    static std::optional<QUrl> parseOrigin(const QString& text);

    // `base` with `path` ("api/v1/me") appended below its path.
    static QUrl appending(const QUrl& base, const QString& path);
};

} // namespace vq
