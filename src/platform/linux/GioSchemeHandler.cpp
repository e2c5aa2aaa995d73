/*
 * Makes sure that links of a URL scheme have a program to open them. If the desktop has a default
 * handler, nothing changes. Otherwise a hidden desktop entry for the given executable is written,
 * read back through GIO and set as the default. The order matters, since GIO can only register an
 * entry that exists on disk and parses.
 */
#include "core/Files.h"
#include "core/Logger.h"
#include "core/Paths.h"
#include "core/Shared.h"
#include "platform/SchemeHandler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

namespace vq {

namespace {

// The desktop's handlers as GIO keeps them: desktop entries and mimeapps.list.
class GioSchemeHandler final : public SchemeHandler {
public:
    bool ensure(const QString& scheme, const QString& executable) override
    {
        const QByteArray type = "x-scheme-handler/" + scheme.toUtf8();
        // Whichever program is the default counts as success, so an existing choice is never
        // replaced and `executable` goes unused in that case.
        if (GAppInfo* existing = g_app_info_get_default_for_type(type.constData(), FALSE)) {
            g_object_unref(existing);
            return true;
        }
        // The entry goes beside the data folder, not inside it: for a data folder /a/b, the entry
        // of scheme `x` is /a/applications/x-local.desktop.
        const QString folder = QFileInfo(Paths::dataDir()).path() + QStringLiteral("/applications");
        const QString path = folder + QLatin1Char('/') + scheme + QStringLiteral("-local.desktop");
        const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=Voxquill\nExec=") +
            SchemeHandler::execLine(executable) + QStringLiteral("\nNoDisplay=true\nTerminal=false\nMimeType=") +
            QString::fromUtf8(type) + QStringLiteral(";\n");
        if (!QDir().mkpath(folder) || !Files::writeAtomically(path, entry.toUtf8())) {
            m_log.error("Couldn't write the desktop entry for ", scheme, " links");
            return false;
        }
        // Reading the file back gives GIO the object it needs for the registration and shows that
        // the entry is usable.
        GDesktopAppInfo* app = g_desktop_app_info_new_from_filename(QFile::encodeName(path).constData());
        if (!app) {
            m_log.error("The desktop entry for ", scheme, " links doesn't read back");
            return false;
        }
        GError* error = nullptr;
        const bool ok = g_app_info_set_as_default_for_type(G_APP_INFO(app), type.constData(), &error);
        if (!ok) {
            m_log.error("Couldn't make this program the handler of ", scheme,
                        " links: ", error ? QString::fromUtf8(error->message) : QString());
            g_clear_error(&error);
        } else {
            m_log.info("Registered this program for ", scheme, " links");
        }
        g_object_unref(app);
        return ok;
    }

private:
    Logger m_log{QStringLiteral("SchemeHandler")};
};

} // namespace

std::shared_ptr<SchemeHandler> makeSchemeHandler() { return std::make_shared<GioSchemeHandler>(); }

SchemeHandler& SchemeHandler::shared() { return Shared<SchemeHandler>::get(makeSchemeHandler); }

} // namespace vq
