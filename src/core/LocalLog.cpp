#include "core/LocalLog.h"

#include "core/Clock.h"
#include "core/Files.h"
#include "core/Paths.h"
#include "core/SerialQueue.h"
#include "core/WriteKill.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <atomic>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq::LocalLog {

namespace {

const QString kStampFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

// Everything here is touched on the queue only.
struct FileState {
    QString path;
    int fd = -1;
    qint64 written = 0;
    // A write stopped partway (a full disk): the file ends inside a line, so the next line that
    // gets written starts on a line of its own instead of finishing the torn one.
    bool torn = false;

    void close()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
};

// Set once the log is being destroyed at exit; constant-initialised, so it outlives everything.
std::atomic<bool> g_gone{false};

// One object, so the file state outlives the queue whose last jobs still write through it (two
// function statics would be destroyed in the reverse order of their first use: the state first).
struct Log {
    FileState file;
    SerialQueue queue{QStringLiteral("com.voxquill.local-log")};

    ~Log() { g_gone = true; } // lines from later destructors are dropped; the queue drains first
};

Log& log()
{
    static Log l;
    return l;
}

SerialQueue& queue() { return log().queue; }

FileState& state() { return log().file; }

QString currentPath() { return Paths::stateDir() + QStringLiteral("/voxquill.log"); }

// Writes what the file takes of `length` bytes at its end; answers how many went in.
qsizetype append(int fd, const char* data, qsizetype length)
{
    qsizetype done = 0;
    while (done < length) {
        const ssize_t n = ::write(fd, data + done, size_t(length - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

// A process killed in the middle of a line leaves it without its end: the next line starts on a
// line of its own, so the torn one never takes over its stamp.
void endTornLine(int fd)
{
    const off_t size = ::lseek(fd, 0, SEEK_END);
    char last = '\n';
    if (size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n')
        append(fd, "\n", 1);
}

void reopen(FileState& s)
{
    s.written = 0;
    s.close();
    if (s.path.isEmpty())
        s.path = currentPath();
    Files::makePrivateDir(QFileInfo(s.path).absolutePath());
    const QByteArray path = QFile::encodeName(s.path);
    struct stat info { };
    if (::stat(path.constData(), &info) == 0 && info.st_size > kRotateAboveBytes) {
        const QByteArray older = path + ".1";
        ::unlink(older.constData());
        ::rename(path.constData(), older.constData());
    }
    // Append mode: every write lands at the end even when another process writes the same file.
    // Read too: the last byte tells whether the previous process ended its last line.
    s.fd = ::open(path.constData(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (s.fd < 0)
        return;
    ::fchmod(s.fd, 0600); // a file left by an older build may be readable by others
    endTornLine(s.fd);
}

void write(const QByteArray& bytes)
{
    FileState& s = state();
    if (s.fd < 0 || s.written > kReopenAboveBytes)
        reopen(s);
    if (s.fd >= 0) {
        const QByteArray whole = s.torn ? '\n' + bytes : bytes;
        const WriteKill::Write traced(QFile::encodeName(s.path));
        const qsizetype half = whole.size() / 2;
        qsizetype done = append(s.fd, whole.constData(), half);
        if (done == half) {
            traced.reached(WriteKill::Point::begun);
            done += append(s.fd, whole.constData() + half, whole.size() - half);
        }
        // Nothing written leaves the file as it was; a part written leaves it mid-line.
        if (done > 0)
            s.torn = done < whole.size();
    }
    s.written += bytes.size();
}

QByteArray format(const QString& category, const QString& levelWord, const QString& message, qint64 atWallMs)
{
    QString text = QDateTime::fromMSecsSinceEpoch(atWallMs, Qt::LocalTime).toString(kStampFormat);
    text += QLatin1String(" [") + category + QLatin1String("] ");
    if (levelWord != QLatin1String("notice"))
        text += levelWord + QLatin1String(": ");
    text += message;
    text += QLatin1Char('\n');
    return text.toUtf8();
}

} // namespace

QString launchLine()
{
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = QStringLiteral("?");
    return QStringLiteral("---- launch %1, pid %2").arg(version).arg(QCoreApplication::applicationPid());
}

void start() { line(QStringLiteral("LocalLog"), QStringLiteral("notice"), launchLine(), Clock::shared().wallMs()); }

void line(const QString& category, const QString& levelWord, const QString& message, qint64 atWallMs)
{
    if (g_gone)
        return;
    // Stamped here, on the caller's thread: the queue may still be draining while the process
    // exits, after the date and locale tables it would need are gone.
    queue().async([bytes = format(category, levelWord, message, atWallMs)] { write(bytes); });
}

void flushNow()
{
    if (g_gone)
        return;
    queue().sync([] {
        if (state().fd >= 0)
            ::fsync(state().fd);
    });
}

QUrl fileURL()
{
    QString path;
    queue().sync([&] { path = state().path.isEmpty() ? currentPath() : state().path; });
    return QUrl::fromLocalFile(path);
}

QStringList recentLines(double windowSeconds)
{
    flushNow();
    QFile file(fileURL().toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    if (size > kRecentTailBytes)
        file.seek(size - kRecentTailBytes);
    const QString text = QString::fromUtf8(file.readAll());
    const qint64 cutoff = Clock::shared().wallMs() - qint64(windowSeconds * 1000.0);

    QStringList lines;
    for (const QStringView piece : QStringView(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype space = piece.indexOf(QLatin1Char(' '));
        if (space < 0)
            continue;
        const QStringView stamp = piece.left(space);
        const QDateTime when = QDateTime::fromString(stamp.toString(), kStampFormat);
        if (!when.isValid() || when.toMSecsSinceEpoch() < cutoff)
            continue;
        const qsizetype t = stamp.indexOf(QLatin1Char('T'));
        const QStringView time = t < 0 ? stamp : stamp.mid(t + 1);
        lines.append(time.toString() + piece.mid(space).toString());
    }
    return lines;
}

void reset()
{
    queue().sync([] {
        FileState& s = state();
        if (s.fd >= 0)
            ::fsync(s.fd);
        s.close();
        s.path.clear();
        s.written = 0;
    });
}

} // namespace vq::LocalLog
