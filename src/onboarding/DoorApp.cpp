#include "onboarding/DoorApp.h"

#include <algorithm>

namespace vq {

namespace {

const QString kChatName = QStringLiteral("ChatGPT");

// A desktop has no fixed messaging or notes application: the door takes the first entry filed
// under one of its menu categories. A mail client that also chats is the email door's.
struct CategoryRule {
    QStringList any;
    QStringList none;
};

CategoryRule categoryRule(FirstDoor door)
{
    switch (door) {
    case FirstDoor::message:
        return {{QStringLiteral("InstantMessaging"), QStringLiteral("Chat")}, {QStringLiteral("Email")}};
    case FirstDoor::note:
        return {{QStringLiteral("Notes"), QStringLiteral("X-Notes"), QStringLiteral("TextTools")}, {}};
    case FirstDoor::email:
    case FirstDoor::ai:
    case FirstDoor::cursor:
    case FirstDoor::document: break;
    }
    return {};
}

std::optional<DoorApp> filedUnder(DesktopApps& apps, const CategoryRule& rule)
{
    if (rule.any.isEmpty())
        return std::nullopt;
    const auto names = [](const DesktopApp& app, const QStringList& categories) {
        return std::any_of(categories.begin(), categories.end(),
                           [&](const QString& category) { return app.categories.contains(category); });
    };
    for (const DesktopApp& app : apps.listed())
        if (names(app, rule.any) && !names(app, rule.none))
            return DoorApp{app.name, app.id, std::nullopt};
    return std::nullopt;
}

// The document door: the desktop's own word processor, else its plain-text editor.
std::optional<DoorApp> documentHandler(DesktopApps& apps)
{
    for (const char* type : {"application/vnd.oasis.opendocument.text", "text/plain"})
        if (const auto handler = apps.handlerOfType(QString::fromLatin1(type)))
            return DoorApp{handler->name, handler->id, std::nullopt};
    return std::nullopt;
}

} // namespace

QList<DoorApp::Candidate> DoorApp::candidates(FirstDoor door)
{
    switch (door) {
    case FirstDoor::cursor:
        return {{{QStringLiteral("cursor.desktop")}, QStringLiteral("Cursor")},
                {{QStringLiteral("code.desktop"), QStringLiteral("com.visualstudio.code.desktop"),
                  QStringLiteral("code_code.desktop")},
                 QStringLiteral("VS Code")}};
    // The other doors have no fixed applications here: email and the AI chat fall back to the
    // desktop's link handlers, the document to its file handlers, messages and notes to the
    // applications filed under their categories.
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
    if (door == FirstDoor::document)
        return documentHandler(apps);
    if (auto app = filedUnder(apps, categoryRule(door)))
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
