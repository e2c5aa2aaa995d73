#pragma once

#include <QDateTime>
#include <QList>

#include <optional>

namespace vq {

class Defaults;

// The update loop breaker over the preferences store: at most three automatic installs in any
// 24 hours ("update.automaticInstalls", seconds since 1970, oldest first), and the mark an
// automatic install leaves before relaunching ("update.silentRelaunchAt").
class UpdateBreaker {
public:
    static constexpr double kSilentRelaunchWindowSeconds = 600.0;
    static constexpr qint64 kWindowSeconds = 86400;
    static constexpr int kMaximumInstalls = 3;

    explicit UpdateBreaker(Defaults& defaults) : m_defaults(defaults) { }

    // The automatic installs that count at `now`, oldest first: not later than `now` and less
    // than 24 h before it. A stored list holding anything but numbers counts as empty.
    QList<QDateTime> recentInstalls(const QDateTime& now) const;
    // Asks for and records one automatic install at `now`; false (nothing recorded) when three
    // already count. The list is saved pruned either way.
    bool recordAutomaticInstall(const QDateTime& now);
    // When automatic installs may start again, while three or more count at `now`.
    std::optional<QDateTime> pausedUntil(const QDateTime& now) const;

    // Marks an automatic install beginning at `now`, before it relaunches.
    void markSilentRelaunch(const QDateTime& now);
    // Removes the mark (the relaunch did not happen).
    void forgetSilentRelaunch();
    // Reads and removes "update.silentRelaunchAt" (seconds since 1970). True when this launch
    // follows an automatic install that began less than 600 s before `now`.
    bool takeSilentRelaunch(const QDateTime& now);

private:
    void save(const QList<QDateTime>& installs);

    Defaults& m_defaults;
};

} // namespace vq
