#pragma once

#include "core/Result.h"

#include <QList>
#include <QLockFile>
#include <QObject>
#include <QStringList>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace vq {

// One Voxquill per user session. The first process holds a lock in the runtime folder and
// listens on a local socket beside it; a later process (the desktop starts one for every
// "voxquill:" link) hands its URLs, or a plain relaunch, to the running one and ends. The socket
// answers the same user only.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    enum class Error {
        busy, // another process is the running instance
        cannotLock, // the runtime folder is not usable
        cannotListen, // the socket could not be opened
        unreachable, // no running instance answered in time
        refused, // the running instance did not take the message
    };

    // At most this many URLs, of at most kMaxUrlBytes each, travel in one message.
    static constexpr int kMaxUrls = 32;
    static constexpr int kMaxUrlBytes = 8192;

    // `directory` holds "voxquill.lock" and "voxquill.sock" (the runtime folder by default).
    explicit InstanceChannel(QString directory = {});
    ~InstanceChannel() override;

    // Takes the lock that makes this process the running instance; busy when another holds it.
    // Needs no application object, so a second process can learn its role before it opens a display.
    Result<void, Error> acquire();
    // Opens the socket (after acquire(), with the event loop's thread running).
    Result<void, Error> listen();

    // Sends `urls` (none: a plain relaunch) to the running instance and waits until it confirms,
    // trying for up to `timeoutMs` (the running instance may still be starting). Each URL is
    // printable ASCII without spaces, as an encoded URL is.
    static Result<void, Error> handOver(const QString& directory, const QStringList& urls, int timeoutMs = 5000);

    QString socketPath() const;
    static QString socketPath(const QString& directory);

Q_SIGNALS:
    // A later process handed these URLs over.
    void urlsReceived(const QStringList& urls);
    // A later process was started without a URL.
    void reopenRequested();

private:
    void accept();
    void read(QLocalSocket* socket, QByteArray& buffer);

    QString m_directory;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};

} // namespace vq
