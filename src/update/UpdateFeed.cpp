/*
 * Turns the bytes of a release feed into items and picks the one this machine may install. read()
 * streams the XML once, filling one item at a time; newestItem() passes each through isEligible()
 * and keeps the highest version by the caller's comparison. Machine::current() supplies the system
 * release and hardware word that eligibility is judged against. No release data is kept between
 * calls, and a feed that fails to parse anywhere gives no items at all rather than those read so
 * far.
 */
#include "update/UpdateFeed.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <sys/utsname.h>

namespace vq {

namespace {

void storeText(UpdateFeed::Item& item, QStringView name, const QString& value)
{
    // An empty element leaves its field as it was, so an empty channel element does not put the
    // item in a channel.
    if (value.isEmpty())
        return;
    if (name == u"sparkle:version")
        item.version = value;
    else if (name == u"sparkle:channel")
        item.channel = value;
    else if (name == u"sparkle:minimumSystemVersion")
        item.minimumSystem = value;
    else if (name == u"sparkle:maximumSystemVersion")
        item.maximumSystem = value;
}

// The item's own version element wins over the enclosure's attribute in either order: the
// attribute is taken only while no version is set, and storeText() overwrites it later.
void readEnclosure(UpdateFeed::Item& item, const QXmlStreamAttributes& attributes)
{
    if (!item.version && attributes.hasAttribute(QStringLiteral("sparkle:version")))
        item.version = attributes.value(QStringLiteral("sparkle:version")).toString();
    item.url = attributes.value(QStringLiteral("url")).toString().trimmed();
    // Gives 0 when the attribute is missing or not a number.
    item.length = attributes.value(QStringLiteral("length")).toLongLong();
    item.signature = attributes.value(QStringLiteral("signature")).toString().trimmed();
}

} // namespace

std::optional<QList<UpdateFeed::Item>> UpdateFeed::read(const QByteArray& feed)
{
    QXmlStreamReader xml(feed);
    // With namespace processing on, a feed that uses the sparkle prefix without declaring it would
    // be a parse error.
    xml.setNamespaceProcessing(false);
    QList<Item> items;
    std::optional<Item> current;
    QString text;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            text.clear();
            if (xml.qualifiedName() == u"item")
                current = Item{};
            else if (xml.qualifiedName() == u"enclosure" && current)
                readEnclosure(*current, xml.attributes());
            break;
        // One element's text can arrive in several pieces, so it is gathered until the end tag.
        case QXmlStreamReader::Characters: text += xml.text(); break;
        case QXmlStreamReader::EndElement: {
            const QStringView name = xml.qualifiedName();
            const QString value = text.trimmed();
            // "x86_64, ARM64" becomes the two words x86_64 and arm64, in the lower case that
            // hardwareWord() also gives.
            if (current && name == u"sparkle:hardwareRequirements") {
                static const QRegularExpression splitter(QStringLiteral("[\\s,]+"));
                current->hardware.clear();
                for (const QString& word : value.toLower().split(splitter, Qt::SkipEmptyParts))
                    current->hardware.insert(word);
            } else if (current && name == u"item") {
                items.append(*current);
                current.reset();
            } else if (current) {
                storeText(*current, name, value);
            }
            text.clear();
            break;
        }
        default: break;
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return items;
}

// What an item leaves unstated does not restrict it, except that it must have a version. Both
// system bounds are inclusive: with the machine at 12.8.0, a minimum or maximum that compares
// equal passes.
bool UpdateFeed::isEligible(const Item& item, const QSet<QString>& allowedChannels, const Machine& machine,
                            const Compare& compare)
{
    if (!item.version)
        return false;
    if (item.channel && !allowedChannels.contains(*item.channel))
        return false;
    if (item.minimumSystem && compare(*item.minimumSystem, machine.osVersion) > 0)
        return false;
    if (item.maximumSystem && compare(*item.maximumSystem, machine.osVersion) < 0)
        return false;
    return item.hardware.isEmpty() || item.hardware.contains(machine.hardware);
}

std::optional<UpdateFeed::Item> UpdateFeed::newestItem(const QByteArray& feed, const QSet<QString>& allowedChannels,
                                                       const Machine& machine, const Compare& compare)
{
    const std::optional<QList<Item>> items = read(feed);
    if (!items)
        return std::nullopt;
    std::optional<Item> best;
    for (const Item& item : *items) {
        // isEligible() runs first and guarantees the version dereferenced here. The strict
        // comparison keeps the earlier of two equal versions.
        if (isEligible(item, allowedChannels, machine, compare) &&
            (!best || compare(*item.version, *best->version) > 0))
            best = item;
    }
    return best;
}

std::optional<QString> UpdateFeed::newestVersion(const QByteArray& feed, const QSet<QString>& allowedChannels,
                                                 const Machine& machine, const Compare& compare)
{
    const std::optional<Item> best = newestItem(feed, allowedChannels, machine, compare);
    return best ? best->version : std::nullopt;
}

QString UpdateFeed::Machine::paddedRelease(const QString& release)
{
    // Anchored only at the start, so text after the numbers is ignored. "12.8" captures 12, 8 and
    // nothing, and the missing third part becomes 0.
    static const QRegularExpression numbers(QStringLiteral("^\\s*(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = numbers.match(release);
    if (!m.hasMatch())
        return QStringLiteral("0.0.0");
    auto part = [&](int i) { return m.captured(i).isEmpty() ? QStringLiteral("0") : m.captured(i); };
    return part(1) + u'.' + part(2) + u'.' + part(3);
}

QString UpdateFeed::Machine::hardwareWord(const QString& unameMachine)
{
    const QString word = unameMachine.toLower();
    return word == u"aarch64" ? QStringLiteral("arm64") : word;
}

UpdateFeed::Machine UpdateFeed::Machine::current()
{
    Machine machine;
    QString release;
    QFile osRelease(QStringLiteral("/etc/os-release"));
    if (osRelease.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : osRelease.readAll().split('\n')) {
            if (line.startsWith("VERSION_ID="))
                release = QString::fromUtf8(line.mid(11)).remove(u'"');
        }
    }
    // Debian keeps its point release beside it.
    QFile debian(QStringLiteral("/etc/debian_version"));
    if (debian.open(QIODevice::ReadOnly)) {
        const QString point = QString::fromUtf8(debian.readAll()).trimmed();
        // With VERSION_ID 12, a point release of 12.8 extends it and is taken. A name such as
        // trixie/sid, or a number that does not begin with VERSION_ID, leaves the release as it
        // was.
        if (!point.isEmpty() && point.front().isDigit() && (release.isEmpty() || point.startsWith(release)))
            release = point;
    }
    machine.osVersion = paddedRelease(release);
    struct utsname names { };
    // If uname fails the word stays empty, and only items that state no hardware remain eligible.
    if (uname(&names) == 0)
        machine.hardware = hardwareWord(QString::fromLatin1(names.machine));
    return machine;
}

} // namespace vq
