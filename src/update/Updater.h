#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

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
        none,
        notConfigured
    };

    Updater(UpdateUserDriver* driver, BackgroundUpdate* delegate);

    // Where the running executable is and the key built in; a test hands its own.
    struct Setting {
        QString executablePath;
        QByteArray publicKey;
        static Setting live();
    };
    void setSetting(Setting setting) { m_setting = std::move(setting); }

    // Starts the updater; an error when it cannot run.
    Error start();
    // "not configured (no update key is built in)", for the log.
    QString describe(Error error) const;
    // Started, with an install root to swap versions in and a key to check them with.
    bool isConfigured() const { return m_root.has_value(); }
    const std::optional<QString>& installRoot() const { return m_root; }

    void setAutomaticallyDownloadsUpdates(bool on) { m_automaticDownloads = on; }
    bool automaticallyDownloadsUpdates() const { return m_automaticDownloads; }

private:
    QPointer<UpdateUserDriver> m_driver;
    QPointer<BackgroundUpdate> m_delegate;
    std::optional<Setting> m_setting;
    std::optional<QString> m_root;
    QString m_why;
    bool m_automaticDownloads = false;
};

} // namespace vq
