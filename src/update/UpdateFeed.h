#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <compare>
#include <functional>
#include <optional>

namespace vq {

// The update feed read directly: an RSS document whose items describe releases with "sparkle:"
// elements and attributes, read by their literal names (no namespace processing).
class UpdateFeed {
public:
    using Compare = std::function<std::strong_ordering(const QString&, const QString&)>;

    // One release as read.
    struct Item {
        std::optional<QString> version;
        std::optional<QString> channel;
        std::optional<QString> minimumSystem;
        std::optional<QString> maximumSystem;
        QSet<QString> hardware; // lower-case words; empty when the item states none
        // The enclosure: where the archive is, its size in bytes and its detached signature
        // (base64). Empty or zero when the item has none.
        QString url;
        qint64 length = 0;
        QString signature;
    };

    // This machine: its system release as three numbers ("12.8.0") and its hardware word as
    // feeds name it ("x86_64", "arm64").
    struct Machine {
        QString osVersion;
        QString hardware;

        // The running machine: the Debian release from /etc/os-release, the machine from uname.
        static Machine current();
        // "12" gives "12.0.0", "12.8" "12.8.0"; text that is not a release gives "0.0.0".
        static QString paddedRelease(const QString& release);
        // "aarch64" is called "arm64" in feeds.
        static QString hardwareWord(const QString& unameMachine);
    };

    // The items of a feed in document order; nothing when it does not parse.
    static std::optional<QList<Item>> read(const QByteArray& feed);
    // The eligible item with the highest version (the earlier of equals), if any.
    static std::optional<Item> newestItem(const QByteArray& feed, const QSet<QString>& allowedChannels,
                                          const Machine& machine, const Compare& compare);
    static std::optional<QString> newestVersion(const QByteArray& feed, const QSet<QString>& allowedChannels,
                                                const Machine& machine, const Compare& compare);
    static bool isEligible(const Item& item, const QSet<QString>& allowedChannels, const Machine& machine,
                           const Compare& compare);
};

} // namespace vq
