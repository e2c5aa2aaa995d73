#pragma once

#include "style/WritingStyle.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace vq {

class Workspace;
struct RunningApp;

// One well-known application: its category decides the writing style of text dictated into it.
struct KnownApp {
    QString name;
    // Its identities, in the order they are tried: the other desktop's bundle ids first (synced
    // overrides name those), then its Linux identities (desktop ids, Flatpak ids, window classes).
    QStringList ids;
    StyleCategory category = StyleCategory::other;
    quint32 color = 0; // 0xRRGGBB
    bool featured = false;
    // Text that names the application's web version in a browser window title.
    std::optional<QString> titleMatch;

    // The first id, or the name when the row has none.
    QString id() const { return ids.isEmpty() ? name : ids.first(); }
};

// The known applications, the browsers, and the rule that picks the style category of the
// application a take is dictated into.
namespace AppStyleTable {

// The 28 rows, in the order the title rule tries them.
const std::vector<KnownApp>& apps();
// Every browser identity (bundle ids and Linux identities).
const QStringList& browsers();
bool isBrowser(const QStringList& identities);

// The category of an application known by its identities (a RunningApp's `identities`, or a
// stored id alone): the person's override of any of its identities first, then the override of
// any identity of its table row, then the table, then — for a browser with a window title — the
// first row whose title match the title contains (case-insensitively), otherwise other.
StyleCategory category(const QStringList& identities, const std::optional<QString>& windowTitle,
                       const QMap<QString, StyleCategory>& overrides);

// The title of the application's window, read only where it can decide the category: a browser
// the person has not overridden. Nothing otherwise, or when it cannot be read.
std::optional<QString> frontWindowTitle(Workspace& workspace, const std::optional<RunningApp>& app,
                                        const QMap<QString, StyleCategory>& overrides);

// The first id of the row that is installed here (a .desktop entry), or nothing.
std::optional<QString> installedId(Workspace& workspace, const KnownApp& app);
// The same, asking `isInstalled` of each id in turn.
std::optional<QString> installedId(const std::function<bool(const QString&)>& isInstalled, const KnownApp& app);

} // namespace AppStyleTable

} // namespace vq
