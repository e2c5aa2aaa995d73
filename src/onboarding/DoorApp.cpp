#include "onboarding/DoorApp.h"

namespace vq {

namespace {

const QString kChatName = QStringLiteral("ChatGPT");

} // namespace

QList<DoorApp::Candidate> DoorApp::candidates(FirstDoor door)
{
    switch (door) {
    case FirstDoor::cursor:
        return {{{QStringLiteral("cursor.desktop")}, QStringLiteral("Cursor")},
                {{QStringLiteral("code.desktop"), QStringLiteral("com.visualstudio.code.desktop"),
                  QStringLiteral("code_code.desktop")},
                 QStringLiteral("VS Code")}};
    // The other doors' own applications have no Linux entries; email and the AI chat fall back to
    // the desktop's link handlers.
    case FirstDoor::message:
    case FirstDoor::email:
    case FirstDoor::ai:
    case FirstDoor::note:
    case FirstDoor::document: break;
    }
    return {};
}

std::optional<DoorApp> DoorApp::installed(DesktopApps& apps, const QList<Candidate>& candidates)
{
    for (const Candidate& candidate : candidates)
        for (const QString& id : candidate.ids)
            if (const auto app = apps.find(id))
                return DoorApp{candidate.name, app->id, std::nullopt};
    return std::nullopt;
}

std::optional<DoorApp> DoorApp::of(FirstDoor door, DesktopApps& apps, const QUrl& chatAddress)
{
    if (door == FirstDoor::email) {
        const auto handler = apps.handlerOf(QStringLiteral("mailto"));
        if (!handler)
            return std::nullopt;
        return DoorApp{handler->name, handler->id, QUrl(QStringLiteral("mailto:"))};
    }
    if (auto app = installed(apps, candidates(door)))
        return app;
    if (door != FirstDoor::ai || chatAddress.scheme() != QLatin1String("https") || !isOpenable(chatAddress))
        return std::nullopt;
    const auto browser = apps.handlerOf(QStringLiteral("https"));
    if (!browser)
        return std::nullopt;
    return DoorApp{kChatName, browser->id, chatAddress};
}

bool DoorApp::isOpenable(const QUrl& link)
{
    if (!link.isValid())
        return false;
    if (link.scheme() == QLatin1String("mailto"))
        return true;
    return link.scheme() == QLatin1String("https") && !link.host().isEmpty() && link.userInfo().isEmpty();
}

Result<void, DesktopApps::LaunchError> DoorApp::open(DesktopApps& apps) const
{
    if (!target)
        return apps.launch(id, {});
    if (!isOpenable(*target))
        return DesktopApps::LaunchError::failed;
    return apps.open(id, {*target});
}

} // namespace vq
