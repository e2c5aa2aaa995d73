#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace vq {

class BackgroundUpdate;
class UpdateUserDriver;

// Placeholder until self-update is built: the updater (feed, download, signature check, swap)
// that the application delegate creates and starts at launch. It checks nothing yet.
class Updater : public QObject {
    Q_OBJECT
public:
    enum class Error {
        none,
        notConfigured
    };

    Updater(UpdateUserDriver* driver, BackgroundUpdate* delegate) : m_driver(driver), m_delegate(delegate) { }

    // Starts the scheduled checks; an error when the updater cannot run.
    Error start() { return Error::none; }
    static QString describe(Error error)
    {
        return error == Error::notConfigured ? QStringLiteral("no update feed is configured") : QString();
    }
    void setAutomaticallyDownloadsUpdates(bool on) { m_automaticDownloads = on; }
    bool automaticallyDownloadsUpdates() const { return m_automaticDownloads; }

private:
    QPointer<UpdateUserDriver> m_driver;
    QPointer<BackgroundUpdate> m_delegate;
    bool m_automaticDownloads = false;
};

} // namespace vq
