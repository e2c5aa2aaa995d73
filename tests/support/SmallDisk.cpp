#include "support/SmallDisk.h"

#include "core/Files.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace vq::test {

namespace {

constexpr const char* kFiller = "/.filler";

// Writes `chunk` bytes at a time until the file system refuses; true when it refused for room.
bool writeUntilFull(int fd, qsizetype chunk)
{
    const QByteArray bytes(chunk, 'f');
    for (;;) {
        const ssize_t n = ::write(fd, bytes.constData(), size_t(bytes.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno == ENOSPC;
        if (n == 0)
            return false;
    }
}

} // namespace

SmallDisk::SmallDisk(QString folder, qint64 bytes) : m_folder(std::move(folder))
{
    if (!Files::makePrivateDir(m_folder)) {
        m_why = QStringLiteral("could not make ") + m_folder;
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) !=
        0) {
        m_why = QStringLiteral("mounting a tmpfs on %1 failed (%2); it needs root")
                    .arg(m_folder, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        // Detached, so a file a test left open never keeps the mount (nor fails the unmount).
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

qint64 SmallDisk::fill()
{
    const QByteArray path = QFile::encodeName(m_folder + QLatin1String(kFiller));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return freeBytes();
    // Large pieces first, then single bytes for the last partly used page.
    (void)(writeUntilFull(fd, 64 * 1024) && writeUntilFull(fd, 1));
    ::close(fd);
    return freeBytes();
}

void SmallDisk::release() { ::unlink(QFile::encodeName(m_folder + QLatin1String(kFiller)).constData()); }

qint64 SmallDisk::freeBytes() const
{
    struct statvfs info { };
    if (::statvfs(QFile::encodeName(m_folder).constData(), &info) != 0)
        return -1;
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

} // namespace vq::test
