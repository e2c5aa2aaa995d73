/*
 * Builds a take's metadata and writes it onto requests as headers. The factories fill in the app
 * id, the current hour and a style category looked up from the application's identities and, where
 * one was read, its window title. An implausible id is dropped only when apply() writes the
 * headers, so the metadata itself still holds the id as it came.
 */
#include "audio/DictationMeta.h"

#include "core/Clock.h"
#include "platform/Workspace.h"
#include "service/HeaderValue.h"
#include "style/AppStyleTable.h"

namespace vq {

namespace {

// Desktop ids, Flatpak ids and window classes are short; a longer value is not an id.
constexpr qsizetype kMaxAppIdLength = 255;

int localHourNow() { return Clock::shared().now().time().hour(); }

} // namespace

std::optional<QString> DictationMeta::plausibleAppId(const std::optional<QString>& appId)
{
    if (!appId || appId->isEmpty() || appId->size() > kMaxAppIdLength)
        return std::nullopt;
    // The ranges are plain ASCII, and one character outside them rejects the whole id: "org.app-1"
    // passes, while "my app" fails on its space.
    for (const QChar c : *appId) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.' ||
            u == '_' || u == '+' || u == '-';
        if (!ok)
            return std::nullopt;
    }
    return appId;
}

void DictationMeta::apply(ServiceRequest& request) const
{
    if (const auto id = plausibleAppId(appId))
        request.setHeader("X-App-Id", headerValue(*id));
    request.setHeader("X-Local-Hour", QByteArray::number(localHour));
}

DictationMeta DictationMeta::read(Workspace& workspace, const std::optional<RunningApp>& app, bool formatting,
                                  const QMap<QString, StyleCategory>& overrides)
{
    // Without formatting no title is read, and the category rests on the identities and the
    // overrides alone.
    const std::optional<QString> title = formatting ? AppStyleTable::frontWindowTitle(workspace, app, overrides)
                                                    : std::nullopt;
    DictationMeta meta;
    if (app && !app->id.isEmpty())
        meta.appId = app->id;
    meta.localHour = localHourNow();
    meta.styleCategory = AppStyleTable::category(app ? app->identities : QStringList{}, title, overrides);
    return meta;
}

DictationMeta DictationMeta::now(Workspace& workspace, bool formatting, const QMap<QString, StyleCategory>& overrides)
{
    return read(workspace, workspace.frontApplication(), formatting, overrides);
}

DictationMeta DictationMeta::retrying(const std::optional<QString>& appId,
                                      const QMap<QString, StyleCategory>& overrides)
{
    DictationMeta meta;
    meta.appId = appId;
    meta.localHour = localHourNow();
    // There is no window to read for a stored take, so the title is absent and the id stands in as
    // the only identity.
    meta.styleCategory = AppStyleTable::category(appId ? QStringList{*appId} : QStringList{}, std::nullopt, overrides);
    return meta;
}

} // namespace vq
