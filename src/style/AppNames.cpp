/*
 * Finds a display name for an application id, asking the catalogue first and deriving a name from
 * the id when that gives none. Answers go through the cache.
 */
#include "style/AppNames.h"

#include "platform/AppCatalog.h"

#include <QStringList>

namespace vq {

namespace {

struct WellKnown {
    const char* id;
    const char* name;
};

constexpr WellKnown kWellKnown[] = {
    {"com.tinyspeck.slackmacgap", "Slack"}, {"com.apple.mail", "Mail"},           {"notion.id", "Notion"},
    {"com.apple.Notes", "Notes"},           {"com.microsoft.Outlook", "Outlook"}, {"com.apple.MobileSMS", "Messages"},
};

// "org.kde.kate" gives "Kate". An id made up of dots alone has no pieces and is returned whole,
// and an empty id stays empty.
QString nameFromId(const QString& id)
{
    for (const WellKnown& row : kWellKnown)
        if (id == QLatin1String(row.id))
            return QString::fromLatin1(row.name);
    const QStringList pieces = id.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    QString name = pieces.isEmpty() ? id : pieces.last();
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

} // namespace

AppName AppNames::lookup(const QString& id)
{
    if (const auto it = m_cache.constFind(id); it != m_cache.constEnd())
        return *it;
    AppName answer;
    // An entry without a name still counts as installed, but takes its name from the id.
    if (const auto app = m_catalog.byId(id); app && !app->name.isEmpty())
        answer = {app->name, true};
    else
        answer = {nameFromId(id), app.has_value()};
    // Misses are kept as well, so an application installed later keeps its first answer in this
    // object.
    m_cache.insert(id, answer);
    return answer;
}

} // namespace vq
