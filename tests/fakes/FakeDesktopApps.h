#pragma once

#include "platform/DesktopApps.h"

#include <QHash>
#include <QList>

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

    void install(const QString& id, const QString& name) { apps.insert(id, DesktopApp{id, name}); }

    std::optional<DesktopApp> find(const QString& id) override
    {
        const auto it = apps.constFind(id);
        return it == apps.cend() ? std::nullopt : std::optional<DesktopApp>(*it);
    }
    std::optional<DesktopApp> handlerOf(const QString& scheme) override
    {
        const auto it = handlers.constFind(scheme);
        return it == handlers.cend() ? std::nullopt : find(*it);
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
    bool failLaunches = false;
    QList<Launch> launches;

private:
    Result<void, LaunchError> started(Launch launch)
    {
        if (!apps.contains(launch.id))
            return LaunchError::notInstalled;
        if (failLaunches)
            return LaunchError::failed;
        launches.append(std::move(launch));
        return {};
    }
};

} // namespace vq::test
