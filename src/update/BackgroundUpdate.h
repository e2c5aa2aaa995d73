#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <functional>

namespace vq {

class Updater;
class UpdateUserDriver;

// Placeholder until self-update is built: the policy object the application delegate creates
// and wires at launch; it installs nothing yet.
class BackgroundUpdate : public QObject {
    Q_OBJECT
public:
    BackgroundUpdate();
    ~BackgroundUpdate() override;

    // The one policy object, none before the application delegate created it.
    static BackgroundUpdate* shared();

    QPointer<Updater> updater;
    QPointer<UpdateUserDriver> userDriver;
    // Asked before an update is installed in the background: true when now is a quiet moment.
    std::function<bool()> isQuiet;

    // The service refused this build: install the newest update as soon as it is ready. False
    // when nothing can be done here, so the caller tells the person instead.
    bool installUrgently() { return false; }

    // Automatic installs are paused: three or more in the last 24 hours (the loop breaker's
    // record in the preferences).
    bool isPaused(const QDateTime& now) const;
};

} // namespace vq
