/*
 * Answers lookups of installed applications from tables the test fills, and logs successful starts
 * instead of running anything. Scheme and content-type lookups go through two steps: the handler
 * table gives a desktop id, which is then looked up among the installed applications. Starting by
 * arguments and opening URLs share one path, so both meet the same checks and end up in the same
 * log.
 */
#pragma once

#include "platform/DesktopApps.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>

namespace vq::test {

// A scripted set of installed applications; records what was started.
class FakeDesktopApps final : public DesktopApps {
public:
    struct Launch {
        QString id;
        QStringList arguments;
        QList<QUrl> urls;
        bool operator==(const Launch&) const = default;
    };

    void install(const QString& id, const QString& name, const QStringList& categories = {})
    {
        // Installing an id again replaces its earlier entry.
        apps.insert(id, DesktopApp{id, name, categories});
    }

    std::optional<DesktopApp> find(const QString& id) override
    {
        const auto it = apps.constFind(id);
        return it == apps.cend() ? std::nullopt : std::optional<DesktopApp>(*it);
    }
    std::optional<DesktopApp> handlerOf(const QString& scheme) override
    {
        const auto it = handlers.constFind(scheme);
        // A handler whose id was never installed gives no application, just like a scheme without
        // a handler.
        return it == handlers.cend() ? std::nullopt : find(*it);
    }
    std::optional<DesktopApp> handlerOfType(const QString& contentType) override
    {
        const auto it = typeHandlers.constFind(contentType);
        return it == typeHandlers.cend() ? std::nullopt : find(*it);
    }
    QList<DesktopApp> listed() override
    {
        QList<DesktopApp> shown;
        for (const DesktopApp& app : apps)
            if (!hiddenFromMenus.contains(app.id))
                shown << app;
        // QHash iterates in no fixed order, so sorting by id keeps the result the same from run to
        // run.
        std::sort(shown.begin(), shown.end(), [](const DesktopApp& a, const DesktopApp& b) { return a.id < b.id; });
        return shown;
    }
    Result<void, LaunchError> launch(const QString& id, const QStringList& arguments) override
    {
        return started({id, arguments, {}});
    }
    Result<void, LaunchError> open(const QString& id, const QList<QUrl>& urls) override
    {
        return started({id, {}, urls});
    }

    QHash<QString, DesktopApp> apps;
    // Scheme to desktop id.
    QHash<QString, QString> handlers;
    // Content type to desktop id.
    QHash<QString, QString> typeHandlers;
    // Installed, but kept out of menus.
    QSet<QString> hiddenFromMenus;
    bool failLaunches = false;
    QList<Launch> launches;

private:
    Result<void, LaunchError> started(Launch launch)
    {
        // An id that is not installed answers notInstalled even while failLaunches is set. Neither
        // failure reaches `launches`.
        if (!apps.contains(launch.id))
            return LaunchError::notInstalled;
        if (failLaunches)
            return LaunchError::failed;
        launches.append(std::move(launch));
        return {};
    }
};

} // namespace vq::test
