#pragma once

#include "update/UpdateChoice.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace vq {

class BackgroundUpdate;

// What the updater shows the person in a check they started: the update windows.
class UpdateWindows {
public:
    virtual ~UpdateWindows() = default;
    virtual void showChecking() = 0;
    // A newer version, with its notes (plain text).
    virtual void showUpdateFound(const QString& version, const QString& notes, UpdateReply reply) = 0;
    virtual void showDownloadProgress(qint64 received, qint64 expected) = 0;
    virtual void showReady(const QString& version, UpdateReply reply) = 0;
    virtual void showNotFound(std::function<void()> acknowledged) = 0;
    virtual void showError(const QString& message, std::function<void()> acknowledged) = 0;
    virtual void dismiss() = 0;
};

// The updater's user driver: a check the person started is shown in the update windows; a
// background check shows nothing, and its questions (go on with this update, install it now) go
// to the policy, which answers them through the held replies.
class UpdateUserDriver : public QObject {
    Q_OBJECT
public:
    // `windows` may be null: nothing is shown and every question is dismissed.
    explicit UpdateUserDriver(std::shared_ptr<UpdateWindows> windows = nullptr) : m_windows(std::move(windows)) { }

    QPointer<BackgroundUpdate> owner;
    // True while the updater runs a check the person started.
    bool userSession = false;

    // `installing`: the update is already unpacked and the question is whether to install it now.
    void showUpdateFound(const QString& version, const QString& notes, bool installing, bool userInitiated,
                         UpdateReply reply);
    void showReady(UpdateReply reply);
    void showUserInitiatedUpdateCheck();
    void showUpdateNotFound(std::function<void()> acknowledged);
    void showUpdaterError(const QString& message, std::function<void()> acknowledged);
    void showDownloadProgress(qint64 received, qint64 expected);
    void dismissUpdateInstallation();

    bool userChoseInstall() const { return m_userChoseInstall; }

private:
    std::shared_ptr<UpdateWindows> m_windows;
    QString m_lastVersion;
    bool m_userChoseInstall = false;
};

} // namespace vq
