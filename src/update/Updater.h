#pragma once

#include "core/KeptTasks.h"
#include "core/Logger.h"
#include "core/Result.h"
#include "update/UpdateChoice.h"
#include "update/UpdateEngine.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace vq {

class BackgroundUpdate;
class UpdateUserDriver;

// The updater the application delegate creates and starts at launch. It can only run in a copy
// installed in the person's home folder (versions/<v>/bin/voxquill under an install root) of a
// build with a public key built in; anywhere else (`make run`, `make install`) it is not
// configured and the shell treats it as no updater at all.
class Updater : public QObject {
    Q_OBJECT
public:
    enum class Error {
        notConfigured
    };

    // The version the person chose to skip (a string); a background check does not offer it.
    static const QString skippedVersionKey;

    Updater(UpdateUserDriver* driver, BackgroundUpdate* delegate);
    ~Updater() override;

    // Starting the launcher of the new version (by argument vector, told to wait for this
    // process) and quitting; the application shell sets the live ones.
    struct Relaunching {
        std::function<bool(const QString& launcher)> start;
        std::function<void()> quit;
    };
    void setRelaunching(Relaunching relaunching) { m_relaunching = std::move(relaunching); }

    // Where the running executable is and the key built in; a test hands its own.
    struct Setting {
        QString executablePath;
        QByteArray publicKey;
        static Setting live();
    };
    void setSetting(Setting setting) { m_setting = std::move(setting); }

    // Starts the updater; an error when it cannot run.
    Result<void, Error> start();
    // "not configured (no update key is built in)", for the log.
    QString describe(Error error) const;
    // Started, with an install root to swap versions in and a key to check them with.
    bool isConfigured() const { return m_root.has_value(); }
    const std::optional<QString>& installRoot() const { return m_root; }

    void setAutomaticallyDownloadsUpdates(bool on) { m_automaticDownloads = on; }
    bool automaticallyDownloadsUpdates() const { return m_automaticDownloads; }

    // A check or update cycle is running.
    virtual bool sessionInProgress() const;
    // A check without windows: questions go to the policy.
    virtual void checkForUpdatesInBackground();
    // The person's check, shown in the update window.
    virtual void checkForUpdates();
    // Where the feed is read; empty when not configured.
    virtual QUrl feedUrl() const;

    // The version unpacked and waiting, if any.
    const std::optional<QString>& staged() const { return m_staged; }
    // Points `current` at the waiting version and starts its launcher, then quits. When the
    // switch fails or the launcher does not start, this version keeps running.
    bool installAndRelaunch();
    // At quit: points `current` at the waiting version, starting nothing.
    void installOnQuit();

private:
    QCoro::Task<void> cycle(bool userCheck);
    QCoro::Task<UpdateChoice> ask(std::function<void(UpdateReply)> question);
    void finish(bool userCheck, const std::optional<QString>& error);
    UpdateEngine::Setup engineSetup() const;

    QPointer<UpdateUserDriver> m_driver;
    QPointer<BackgroundUpdate> m_delegate;
    std::optional<Setting> m_setting;
    std::optional<QString> m_root;
    QString m_why;
    bool m_automaticDownloads = false;
    bool m_inSession = false;
    std::optional<QString> m_staged;
    Relaunching m_relaunching;
    KeptTasks m_tasks;
    CancelToken m_lifetime;
    Logger m_log{QStringLiteral("Updater")};
};

} // namespace vq
