/*
 * Looks up installed applications through GIO and starts them. Queries turn GIO's objects into
 * plain `DesktopApp` values, so no GIO reference leaves this code. There are two ways to start an
 * application by its id: one runs the entry's command with extra arguments, the other has GIO
 * launch it with URLs. Both first resolve the id, answer `notInstalled` when that fails, and end
 * in the same step that logs the outcome and frees the error.
 */
#include "core/Logger.h"
#include "core/Shared.h"
#include "platform/DesktopApps.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vq {

namespace {

struct GObjectUnref {
    // unique_ptr skips its deleter for null, so a failed lookup never reaches g_object_unref,
    // which does not accept null.
    void operator()(gpointer object) const { g_object_unref(object); }
};
using AppInfo = std::unique_ptr<GDesktopAppInfo, GObjectUnref>;

// The entry's command line as words, without its field codes (no files or links are handed over
// here): "gnome-control-center %U" reads as {"gnome-control-center"}.
std::vector<QByteArray> commandWords(GAppInfo* app)
{
    const char* line = g_app_info_get_commandline(app);
    if (!line)
        return {};
    gint count = 0;
    gchar** words = nullptr;
    // A failed parse, which includes an empty command line, leaves no word array behind, so there
    // is nothing to free on this return.
    if (!g_shell_parse_argv(line, &count, &words, nullptr))
        return {};
    std::vector<QByteArray> result;
    for (gint i = 0; i < count; ++i) {
        QByteArray word(words[i]);
        // Only a word that is a field code by itself is dropped. "%%" is an escaped percent sign
        // and stays: `tool 50%% %U` gives {"tool", "50%"}.
        if (word.size() == 2 && word[0] == '%' && word[1] != '%')
            continue;
        word.replace("%%", "%");
        result.push_back(word);
    }
    g_strfreev(words);
    return result;
}

// The applications GIO finds in the XDG applications folders, and their default handlers
// (mimeapps.list).
class GioDesktopApps final : public DesktopApps {
public:
    std::optional<DesktopApp> find(const QString& id) override
    {
        const AppInfo app = lookUp(id);
        return app ? describe(G_APP_INFO(app.get())) : std::nullopt;
    }

    std::optional<DesktopApp> handlerOf(const QString& scheme) override
    {
        const QByteArray name = scheme.toUtf8();
        GAppInfo* app = g_app_info_get_default_for_uri_scheme(name.constData());
        if (!app)
            return std::nullopt;
        // The description copies its texts, so the reference GIO handed over can be released
        // before the result is returned.
        std::optional<DesktopApp> result = describe(app);
        g_object_unref(app);
        return result;
    }

    std::optional<DesktopApp> handlerOfType(const QString& contentType) override
    {
        const QByteArray type = contentType.toUtf8();
        GAppInfo* app = g_app_info_get_default_for_type(type.constData(), FALSE);
        if (!app)
            return std::nullopt;
        std::optional<DesktopApp> result = describe(app);
        g_object_unref(app);
        return result;
    }

    QList<DesktopApp> listed() override
    {
        QList<DesktopApp> apps;
        GList* all = g_app_info_get_all();
        for (GList* item = all; item; item = item->next) {
            auto* app = static_cast<GAppInfo*>(item->data);
            // Entries that are hidden or not meant for the current desktop are left out here,
            // though `find` can still return them by id.
            if (g_app_info_should_show(app))
                if (auto described = describe(app))
                    apps << *described;
        }
        // Frees the list and the reference it holds on each application; the descriptions gathered
        // above own their texts.
        g_list_free_full(all, g_object_unref);
        // GIO promises no order, so sorting by id makes the result repeatable.
        std::sort(apps.begin(), apps.end(), [](const DesktopApp& a, const DesktopApp& b) { return a.id < b.id; });
        return apps;
    }

    Result<void, LaunchError> launch(const QString& id, const QStringList& arguments) override
    {
        const AppInfo app = lookUp(id);
        if (!app)
            return LaunchError::notInstalled;
        // An entry without a command, with one that doesn't parse, or with nothing but field codes
        // ends up here with no words.
        std::vector<QByteArray> words = commandWords(G_APP_INFO(app.get()));
        if (words.empty()) {
            m_log.error("The entry of ", id, " has no command to start");
            return LaunchError::failed;
        }
        // Arguments join after the command line was split, so each stays one word: "a b" needs no
        // quoting and reaches the program as a single argument.
        for (const QString& argument : arguments)
            words.push_back(argument.toUtf8());
        std::vector<char*> argv;
        // These pointers lead into the buffers of `words`, which must therefore neither change nor
        // go away until the spawn call returns.
        for (QByteArray& word : words)
            argv.push_back(word.data());
        // The null marks the end of the argument array for g_spawn_async. The first word is the
        // program, searched for in PATH when it is not a path.
        argv.push_back(nullptr);
        GError* error = nullptr;
        const bool ok = g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr,
                                      &error);
        return finished(id, ok, error);
    }

    Result<void, LaunchError> open(const QString& id, const QList<QUrl>& urls) override
    {
        const AppInfo app = lookUp(id);
        if (!app)
            return LaunchError::notInstalled;
        std::vector<QByteArray> texts;
        for (const QUrl& url : urls)
            texts.push_back(url.toString(QUrl::FullyEncoded).toUtf8());
        GList* list = nullptr;
        // Prepending from the last URL to the first keeps the caller's order: for {a, b}, b goes
        // in first and a lands before it. The nodes only point into `texts`, so g_list_free below
        // frees the nodes alone.
        for (auto it = texts.rbegin(); it != texts.rend(); ++it)
            list = g_list_prepend(list, it->data());
        GError* error = nullptr;
        const bool ok = g_app_info_launch_uris(G_APP_INFO(app.get()), list, nullptr, &error);
        g_list_free(list);
        return finished(id, ok, error);
    }

private:
    static AppInfo lookUp(const QString& id)
    {
        // GIO finds desktop ids only among the applications folders' entries; a path is no id.
        if (id.isEmpty() || id.contains(QLatin1Char('/')) || !id.endsWith(QLatin1String(".desktop")))
            return nullptr;
        const QByteArray name = id.toUtf8();
        return AppInfo(g_desktop_app_info_new(name.constData()));
    }

    static std::optional<DesktopApp> describe(GAppInfo* app)
    {
        const char* id = g_app_info_get_id(app);
        const char* name = g_app_info_get_display_name(app);
        // GIO may have no id for an application, and without one it could not be looked up again
        // to be started. Such an application, or one without a name, is treated as not found.
        if (!id || !name || !*name)
            return std::nullopt;
        DesktopApp described{QString::fromUtf8(id), QString::fromUtf8(name), {}};
        if (G_IS_DESKTOP_APP_INFO(app))
            if (const char* categories = g_desktop_app_info_get_categories(G_DESKTOP_APP_INFO(app)))
                described.categories = QString::fromUtf8(categories).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        return described;
    }

    // Takes over `error` and frees it on failure; it may be null there, and the log line then ends
    // without a reason.
    Result<void, LaunchError> finished(const QString& id, bool ok, GError* error)
    {
        if (ok) {
            m_log.info("Started ", id);
            return {};
        }
        m_log.error("Couldn't start ", id, ": ", error ? QString::fromUtf8(error->message) : QString());
        g_clear_error(&error);
        return LaunchError::failed;
    }

    Logger m_log{QStringLiteral("DesktopApps")};
};

} // namespace

std::shared_ptr<DesktopApps> makeDesktopApps() { return std::make_shared<GioDesktopApps>(); }

DesktopApps& DesktopApps::shared() { return Shared<DesktopApps>::get(makeDesktopApps); }

} // namespace vq
