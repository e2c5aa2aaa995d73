/*
 * Decides which style category an application belongs to, from a fixed table of applications, a
 * list of browser identities and the person's overrides. Both tables are built on first use and
 * never change afterwards, and a lower-cased index points into them for quick lookups. category()
 * goes from the strongest evidence to the weakest: override, table row, window title.
 * frontWindowTitle() repeats the early part of that order to avoid reading a title that could not
 * matter. Lookups take a list of identities, because one application can be known by several.
 */
#include "style/AppStyleTable.h"

#include "platform/Workspace.h"

#include <QHash>
#include <QLocale>

namespace vq::AppStyleTable {

namespace {

using C = StyleCategory;

// Reads the literals as Latin-1, so ids outside that range would come out garbled.
QStringList ids(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* id : list)
        out << QString::fromLatin1(id);
    return out;
}

// Each row's bundle ids first (the identity synced settings use), then the identities the same
// application has on Linux: desktop ids, Flatpak ids and window classes.
std::vector<KnownApp> makeApps()
{
    // Rows without a title text get nullopt and take no part in the title rule.
    auto row = [](const char* name, QStringList ids, C category, quint32 color, bool featured,
                  const char* titleMatch = nullptr) {
        return KnownApp{QString::fromLatin1(name),
                        std::move(ids),
                        category,
                        color,
                        featured,
                        titleMatch ? std::optional<QString>(QString::fromLatin1(titleMatch)) : std::nullopt};
    };
    return {
        row("WhatsApp", ids({"net.whatsapp.WhatsApp", "desktop.WhatsApp"}), C::personal, 0x25D366, true, "WhatsApp"),
        row("Telegram", ids({"ru.keepcoder.Telegram", "org.telegram.desktop", "telegramdesktop", "telegram-desktop"}),
            C::personal, 0x2AA3E0, true),
        row("Messages", ids({"com.apple.MobileSMS"}), C::personal, 0x34C759, true),
        row("WeChat", ids({"com.tencent.xinWeChat", "com.tencent.WeChat", "wechat"}), C::personal, 0x07C160, true),
        row("Signal", ids({"org.whispersystems.signal-desktop", "org.signal.Signal", "signal-desktop", "signal"}),
            C::personal, 0x3A76F0, false),
        row("Messenger", ids({"com.facebook.archon.developerID", "com.facebook.archon"}), C::personal, 0x0084FF, false),
        row("LINE", ids({"jp.naver.line.mac"}), C::personal, 0x06C755, false),
        row("KakaoTalk", ids({"com.kakao.KakaoTalkMac"}), C::personal, 0xFAE100, false),
        row("QQ", ids({"com.tencent.qq", "com.qq.QQ", "qq"}), C::personal, 0x12B7F5, false),
        row("Slack", ids({"com.tinyspeck.slackmacgap", "com.slack.Slack", "slack"}), C::work, 0x4A154B, true),
        row("Teams", ids({"com.microsoft.teams2", "com.microsoft.teams"}), C::work, 0x5B5FC7, true),
        row("Linear", ids({"com.linear"}), C::work, 0x5E6AD2, true),
        row("Notion", ids({"notion.id"}), C::work, 0x1F2F24, true),
        row("Discord", ids({"com.hnc.Discord", "com.discordapp.Discord", "discord"}), C::work, 0x5865F2, false),
        row("Lark", ids({"com.bytedance.lark", "com.electron.lark"}), C::work, 0x3370FF, false),
        row("Zoom", ids({"us.zoom.xos", "us.zoom.Zoom", "zoom"}), C::work, 0x0B5CFF, false),
        row("Webex", ids({"Cisco-Systems.Spark"}), C::work, 0x07C160, false),
        row("Mail", ids({"com.apple.mail"}), C::email, 0x1F7AFF, true),
        row("Gmail", {}, C::email, 0xEA4335, true, "Gmail"),
        row("Outlook", ids({"com.microsoft.Outlook"}), C::email, 0x0F6CBD, true, "Outlook"),
        row("Spark", ids({"com.readdle.SparkDesktop", "com.readdle.smartemail-Mac"}), C::email, 0x2E6FF2, false),
        row("Superhuman", ids({"com.superhuman.electron"}), C::email, 0x1F1F1F, false),
        row("Mimestream", ids({"com.mimestream.Mimestream"}), C::email, 0x4D7CFE, false),
        row("Airmail", ids({"it.bloop.airmail2"}), C::email, 0x2D9CDB, false),
        row("Thunderbird", ids({"org.mozilla.thunderbird", "net.thunderbird.Thunderbird", "thunderbird"}), C::email,
            0x0A84FF, false),
        row("Notes", ids({"com.apple.Notes"}), C::other, 0xE0B43A, true),
        row("ChatGPT", ids({"com.openai.chat"}), C::other, 0x10A37F, true),
        row("Claude", ids({"com.anthropic.claudefordesktop"}), C::other, 0xD97757, true),
    };
}

// Each browser with the identities it has on Linux (Chromium stands beside Chrome: it is the
// Chrome that Debian ships).
const std::vector<QStringList>& browserGroups()
{
    // Held for the whole process and never changed, since the index keeps pointers to these lists.
    static const std::vector<QStringList> groups = {
        ids({"com.apple.Safari"}),
        ids({"com.apple.SafariTechnologyPreview"}),
        ids({"com.google.Chrome", "google-chrome", "chromium", "org.chromium.Chromium"}),
        ids({"com.google.Chrome.canary"}),
        ids({"company.thebrowser.Browser"}),
        ids({"company.thebrowser.dia"}),
        ids({"org.mozilla.firefox", "firefox", "firefox-esr"}),
        ids({"com.microsoft.edgemac", "com.microsoft.Edge", "microsoft-edge"}),
        ids({"com.brave.Browser", "brave-browser"}),
        ids({"com.vivaldi.Vivaldi", "vivaldi-stable"}),
        ids({"com.operasoftware.Opera", "com.opera.Opera", "opera"}),
    };
    return groups;
}

// Identities compare without case: a window class is "Slack" where the desktop id is "slack".
QString key(const QString& id) { return id.toLower(); }

// Holds pointers, not copies: they point into the static vectors of apps() and browserGroups(),
// which must not grow or move once this is built. The keys are lower-cased by key(), so a lookup
// has to pass its id through key() too.
struct Index {
    QHash<QString, const KnownApp*> rowById;
    QHash<QString, const QStringList*> browserById;
};

const Index& index()
{
    // Built once, on the first call, which also causes both tables to be made.
    static const Index built = [] {
        Index i;
        // insert() replaces, so an id listed in two rows would lead to the later one; ids should
        // stay unique across rows.
        for (const KnownApp& app : apps())
            for (const QString& id : app.ids)
                i.rowById.insert(key(id), &app);
        for (const QStringList& group : browserGroups())
            for (const QString& id : group)
                i.browserById.insert(key(id), &group);
        return i;
    }();
    return built;
}

// The identities given, followed by every other identity of the row or browser they belong to.
QStringList withAliases(const QStringList& identities)
{
    // {"slack"} becomes "slack", "com.tinyspeck.slackmacgap", "com.slack.Slack": the identities
    // given keep their place in front, and an alias already present in any case is not added
    // again.
    QStringList all = identities;
    for (const QString& id : identities) {
        const QStringList* group = nullptr;
        // A table row takes precedence over a browser group; an unknown id gives null from both
        // lookups and adds nothing.
        if (const KnownApp* row = index().rowById.value(key(id)))
            group = &row->ids;
        else
            group = index().browserById.value(key(id));
        if (group)
            for (const QString& alias : *group)
                if (!all.contains(alias, Qt::CaseInsensitive))
                    all << alias;
    }
    return all;
}

std::optional<StyleCategory> overrideFor(const QStringList& identities, const QMap<QString, StyleCategory>& overrides)
{
    if (overrides.isEmpty())
        return std::nullopt;
    // The stored ids are lower-cased to match key(). Two that differ only in case fall together,
    // and the later in map order stays: "slack" replaces "Slack", since capitals sort first.
    QHash<QString, StyleCategory> byKey;
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        byKey.insert(key(it.key()), it.value());
    // The aliases come after the identities given, so an override of a given identity beats one of
    // an alias. An override stored for "com.google.Chrome" still applies to a window known as
    // "chromium".
    for (const QString& id : withAliases(identities))
        if (const auto it = byKey.constFind(key(id)); it != byKey.constEnd())
            return *it;
    return std::nullopt;
}

// Empty identities are dropped so that they cannot match an override stored under an empty key or
// count as a known application.
QStringList nonEmpty(const QStringList& identities)
{
    QStringList out;
    for (const QString& id : identities)
        if (!id.isEmpty())
            out << id;
    return out;
}

} // namespace

const std::vector<KnownApp>& apps()
{
    // Made on the first call and constant from then on; the index and the row pointers taken from
    // it rely on the rows staying where they are.
    static const std::vector<KnownApp> rows = makeApps();
    return rows;
}

const QStringList& browsers()
{
    // Joins the groups into one flat list in group order, keeping the original case of the ids.
    static const QStringList all = [] {
        QStringList list;
        for (const QStringList& group : browserGroups())
            list << group;
        return list;
    }();
    return all;
}

bool isBrowser(const QStringList& identities)
{
    // One matching identity is enough, whatever the others are.
    for (const QString& id : identities)
        if (index().browserById.contains(key(id)))
            return true;
    return false;
}

StyleCategory category(const QStringList& identities, const std::optional<QString>& windowTitle,
                       const QMap<QString, StyleCategory>& overrides)
{
    // With no usable identity the answer is other, and neither the overrides nor the title are
    // looked at.
    const QStringList given = nonEmpty(identities);
    if (given.isEmpty())
        return StyleCategory::other;
    // Comes before the table, so a person's choice wins over the built-in category.
    if (const auto chosen = overrideFor(given, overrides))
        return *chosen;
    // The identities are tried in the order given, so when two belong to different rows the
    // earlier one decides.
    for (const QString& id : given)
        if (const KnownApp* row = index().rowById.value(key(id)))
            return row->category;
    // For "firefox" with the title "Inbox (3) - Gmail", the lowered title contains "gmail" and the
    // answer is email. A title naming both WhatsApp and Gmail gives personal, because the WhatsApp
    // row comes first. Title and match text are lowered by the same locale, so its casing rules
    // affect both alike. An application that is no browser never gets this far with its title.
    if (windowTitle && isBrowser(given)) {
        const QLocale locale;
        const QString title = locale.toLower(*windowTitle);
        for (const KnownApp& app : apps())
            if (app.titleMatch && title.contains(locale.toLower(*app.titleMatch)))
                return app.category;
    }
    return StyleCategory::other;
}

std::optional<QString> frontWindowTitle(Workspace& workspace, const std::optional<RunningApp>& app,
                                        const QMap<QString, StyleCategory>& overrides)
{
    if (!app)
        return std::nullopt;
    const QStringList given = nonEmpty(app->identities);
    // In these cases category() settles the answer without the title: no identity, no browser, or
    // an override. Keep the two in step: if category() starts to use titles elsewhere, this test
    // must let them through.
    if (given.isEmpty() || !isBrowser(given) || overrideFor(given, overrides))
        return std::nullopt;
    return workspace.windowTitle(*app);
}

std::optional<QString> installedId(Workspace& workspace, const KnownApp& app)
{
    // The lambda borrows the workspace for the length of this call, and passing it picks the
    // overload below that takes a function.
    return installedId([&](const QString& id) { return workspace.isInstalled(id); }, app);
}

std::optional<QString> installedId(const std::function<bool(const QString&)>& isInstalled, const KnownApp& app)
{
    // Calling an empty std::function would throw, so a missing check counts as nothing installed.
    if (!isInstalled)
        return std::nullopt;
    // Row order decides between several installed ids: with both "com.slack.Slack" and "slack"
    // present, the first is returned. A row without ids, such as Gmail, gives nothing.
    for (const QString& id : app.ids)
        if (isInstalled(id))
            return id;
    return std::nullopt;
}

} // namespace vq::AppStyleTable
