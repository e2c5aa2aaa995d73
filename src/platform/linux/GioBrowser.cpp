#include "core/Logger.h"
#include "core/Shared.h"
#include "platform/Browser.h"

#include <gio/gio.h>

namespace vq {

namespace {

// The default https handler of this desktop, as GIO finds it (mimeapps.list, the desktop's
// defaults). Launching never goes through a shell.
class GioBrowser final : public Browser {
public:
    bool open(const QUrl& url) override
    {
        if (!mayOpen(url)) {
            m_log.error("Refused to open a page that is not https");
            return false;
        }
        GError* error = nullptr;
        const QByteArray text = url.toString(QUrl::FullyEncoded).toUtf8();
        const bool ok = g_app_info_launch_default_for_uri(text.constData(), nullptr, &error);
        if (!ok) {
            // The page's address may carry a sign-in's state: only its host is logged.
            m_log.error("Couldn't open a page on ", url.host(), ": ",
                        error ? QString::fromUtf8(error->message) : QStringLiteral("no handler"));
            g_clear_error(&error);
        }
        return ok;
    }

    std::optional<QString> defaultName() override
    {
        GAppInfo* app = g_app_info_get_default_for_uri_scheme("https");
        if (!app)
            return std::nullopt;
        const char* name = g_app_info_get_display_name(app);
        std::optional<QString> result;
        if (name && *name)
            result = QString::fromUtf8(name);
        g_object_unref(app);
        return result;
    }

private:
    Logger m_log{QStringLiteral("Browser")};
};

} // namespace

std::shared_ptr<Browser> makeBrowser() { return std::make_shared<GioBrowser>(); }

Browser& Browser::shared() { return Shared<Browser>::get(makeBrowser); }

} // namespace vq
