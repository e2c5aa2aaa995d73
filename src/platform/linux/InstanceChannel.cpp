// The single-instance channel on a Unix-domain socket in $XDG_RUNTIME_DIR. The message is text:
// "voxquill 1", one encoded URL a line, an empty line; the answer is "ok". The client is plain
// POSIX so a second process needs no Qt application (and no display) to hand its URLs over.
#include "platform/InstanceChannel.h"

#include "core/Files.h"
#include "core/Logger.h"
#include "core/Paths.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

namespace vq {

namespace {

const QByteArray kGreeting = "voxquill 1";
constexpr int kMaxMessageBytes = InstanceChannel::kMaxUrls * (InstanceChannel::kMaxUrlBytes + 1) + 64;
constexpr int kReadTimeoutMs = 2000;

const Logger& channelLog()
{
    static const Logger l(QStringLiteral("InstanceChannel"));
    return l;
}

// A URL line is printable ASCII only: an encoded URL never holds spaces or control characters.
bool isCleanLine(const QByteArray& line)
{
    if (line.isEmpty() || line.size() > InstanceChannel::kMaxUrlBytes)
        return false;
    for (char c : line)
        if (uchar(c) <= 0x20 || uchar(c) >= 0x7f)
            return false;
    return true;
}

qint64 monotonicMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

// Waits for `events` on `fd` until `deadline`; true when ready.
bool waitFor(int fd, short events, qint64 deadline)
{
    for (;;) {
        const qint64 left = deadline - monotonicMs();
        if (left <= 0)
            return false;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, int(left));
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
    }
}

bool peerIsSameUser(qintptr descriptor)
{
    ucred cred{};
    socklen_t size = sizeof cred;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0)
        return false;
    return cred.uid == ::geteuid();
}

// One attempt: connect, send, wait for "ok".
Result<void, InstanceChannel::Error> sendOnce(const QByteArray& path, const QByteArray& message, qint64 deadline)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return InstanceChannel::Error::unreachable;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof addr.sun_path) {
        ::close(fd);
        return InstanceChannel::Error::unreachable;
    }
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return InstanceChannel::Error::unreachable;
    }
    // The listener must be our own user too: never hand a URL (which may carry a sign-in
    // answer) to another account's socket.
    if (!peerIsSameUser(fd)) {
        ::close(fd);
        return InstanceChannel::Error::refused;
    }
    qsizetype sent = 0;
    while (sent < message.size()) {
        if (!waitFor(fd, POLLOUT, deadline)) {
            ::close(fd);
            return InstanceChannel::Error::refused;
        }
        const ssize_t n = ::send(fd, message.constData() + sent, size_t(message.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno != EINTR && errno != EAGAIN) {
            ::close(fd);
            return InstanceChannel::Error::refused;
        }
        if (n > 0)
            sent += n;
    }
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (!waitFor(fd, POLLIN, deadline))
            break;
        char buffer[64];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0 && errno != EINTR)
            break;
        if (n > 0)
            answer.append(buffer, n);
    }
    ::close(fd);
    if (!answer.startsWith("ok\n"))
        return InstanceChannel::Error::refused;
    return {};
}

} // namespace

InstanceChannel::InstanceChannel(QString directory)
    : m_directory(directory.isEmpty() ? Paths::runtimeDir() : std::move(directory))
{ }

InstanceChannel::~InstanceChannel()
{
    if (m_server)
        m_server->close(); // removes the socket file
}

QString InstanceChannel::socketPath(const QString& directory) { return directory + QStringLiteral("/voxquill.sock"); }

QString InstanceChannel::socketPath() const { return socketPath(m_directory); }

Result<void, InstanceChannel::Error> InstanceChannel::acquire()
{
    if (!Files::makePrivateDir(m_directory))
        return Error::cannotLock;
    auto lock = std::make_unique<QLockFile>(m_directory + QStringLiteral("/voxquill.lock"));
    lock->setStaleLockTime(0); // held for the life of the process; a dead holder's lock is stale
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        return {};
    }
    return lock->error() == QLockFile::LockFailedError ? Error::busy : Error::cannotLock;
}

Result<void, InstanceChannel::Error> InstanceChannel::listen()
{
    Q_ASSERT_X(m_lock, "InstanceChannel::listen", "acquire() first");
    const QString path = socketPath();
    QLocalServer::removeServer(path); // left by a process that ended without closing it
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(path)) {
        channelLog().error("Could not open the instance socket: ", m_server->errorString());
        return Error::cannotListen;
    }
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::accept);
    return {};
}

void InstanceChannel::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsSameUser(socket->socketDescriptor())) {
            channelLog().warning("Refused a connection from another user");
            socket->abort();
            continue;
        }
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] { read(socket, *buffer); });
        // A client that never finishes its message is dropped; the timer goes with its socket.
        auto* timeout = new QTimer(socket);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, socket, &QLocalSocket::abort);
        timeout->start(kReadTimeoutMs);
        read(socket, *buffer);
    }
}

void InstanceChannel::read(QLocalSocket* socket, QByteArray& buffer)
{
    buffer += socket->readAll();
    if (buffer.size() > kMaxMessageBytes) {
        channelLog().warning("Dropped an oversized message on the instance socket");
        socket->abort();
        return;
    }
    if (!buffer.contains("\n\n"))
        return; // not complete yet
    QList<QByteArray> lines = buffer.left(buffer.indexOf("\n\n")).split('\n');
    if (lines.isEmpty() || lines.takeFirst() != kGreeting || lines.size() > kMaxUrls) {
        socket->abort();
        return;
    }
    QStringList urls;
    for (const QByteArray& line : std::as_const(lines)) {
        if (!isCleanLine(line)) {
            socket->abort();
            return;
        }
        urls.append(QString::fromLatin1(line));
    }
    socket->write("ok\n");
    socket->flush();
    socket->disconnectFromServer();
    if (urls.isEmpty())
        Q_EMIT reopenRequested();
    else
        Q_EMIT urlsReceived(urls);
}

Result<void, InstanceChannel::Error> InstanceChannel::handOver(const QString& directory, const QStringList& urls,
                                                               int timeoutMs)
{
    if (urls.size() > kMaxUrls)
        return Error::refused;
    QByteArray message = kGreeting + '\n';
    for (const QString& url : urls) {
        const QByteArray line = url.toLatin1();
        if (!isCleanLine(line))
            return Error::refused;
        message += line + '\n';
    }
    message += '\n';
    const QByteArray path = QFile::encodeName(socketPath(directory));
    const qint64 deadline = monotonicMs() + timeoutMs;
    for (;;) {
        const Result<void, Error> sent = sendOnce(path, message, deadline);
        if (sent || sent.error() != Error::unreachable || monotonicMs() >= deadline)
            return sent;
        ::usleep(50'000); // the running instance may not listen yet
    }
}

} // namespace vq
