#pragma once

#include "app/SchemeUrl.h"

#include <QString>

namespace vq {

// Placeholder until the browser sign-in is built: no sign-in ever waits for its answer.
class AppleSignIn {
public:
    // The application's URL scheme.
    static QString callbackScheme() { return QStringLiteral("voxquill"); }
    // Completes a waiting sign-in with a "voxquill://auth" answer; false when none waits.
    static bool handleCallback(const SchemeUrl& url)
    {
        (void)url;
        return false;
    }
};

} // namespace vq
