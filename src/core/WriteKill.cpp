/*
 * Parses a kill setting and, when the hook is compiled in, numbers the writes of the process and
 * kills it once the chosen write reaches the chosen point. Constructing a Write takes its number
 * and settles whether it is the target; reached() then traces and compares. Both use one State,
 * filled from the environment on first use.
 */
#include "core/WriteKill.h"

#include <QList>

#include <csignal>
#include <cstdlib>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace vq::WriteKill {

std::optional<Target> parse(const QByteArray& setting)
{
    // A fourth part is refused, so a name part cannot contain a colon.
    const QList<QByteArray> parts = setting.split(':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    bool isNumber = false;
    const int nth = parts[0].toInt(&isNumber);
    if (!isNumber || nth < 1)
        return std::nullopt;
    // Without a third part the name part is empty, which every path contains, so all writes count
    // towards nth.
    Target target{nth, Point::begun, parts.size() == 3 ? parts[2] : QByteArray()};
    for (Point point : {Point::begun, Point::written, Point::renamed})
        if (parts[1] == pointName(point)) {
            target.point = point;
            return target;
        }
    return std::nullopt;
}

QByteArray pointName(Point point)
{
    switch (point) {
    case Point::begun: return QByteArrayLiteral("begun");
    case Point::written: return QByteArrayLiteral("written");
    case Point::renamed: return QByteArrayLiteral("renamed");
    }
    return {};
}

#ifdef VQ_WRITE_KILL_HOOK

namespace {

struct State {
    std::mutex lock;
    std::optional<Target> target = parse(qgetenv("VOXQUILL_TEST_KILL_AT"));
    QByteArray trace = qgetenv("VOXQUILL_TEST_WRITE_TRACE");
    int writes = 0; // every write of the process
    int matching = 0; // the writes whose path holds the target's name part
};

State& state()
{
    // Never destroyed: files are still written while the static objects are torn down.
    static State* s = new State;
    return *s;
}

void traceLine(const QByteArray& file, int number, Point point, const QByteArray& path)
{
    const QByteArray line = QByteArray::number(number) + ' ' + pointName(point) + ' ' + path + '\n';
    // Opening, appending and closing for each line leaves nothing buffered in the process when the
    // kill comes.
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (::write(fd, line.constData(), size_t(line.size())) < 0) {
        // A trace that cannot be written leaves the run without it; the write goes on.
    }
    ::close(fd);
}

} // namespace

Write::Write(const QByteArray& path) : m_path(path)
{
    State& s = state();
    // Writes may start on several threads; the lock keeps both counters and the choice of target
    // consistent.
    const std::lock_guard guard(s.lock);
    m_number = ++s.writes;
    // With "2:written:history", writing history.json, other.json and history.json again makes the
    // third write the target: its number is 3, its match count 2.
    if (s.target && path.contains(s.target->namePart))
        m_isTarget = ++s.matching == s.target->nth;
}

void Write::reached(Point point) const
{
    State& s = state();
    // Tracing comes before the kill, so the trace also holds the point at which the process ended.
    if (!s.trace.isEmpty())
        traceLine(s.trace, m_number, point, m_path);
    // m_isTarget is true only when a target exists, so the dereference holds. SIGKILL cannot be
    // caught: no destructor or flush runs, and the files stay as they were at this point.
    if (m_isTarget && point == s.target->point)
        ::raise(SIGKILL);
}

bool compiledIn() { return true; }

#else

Write::Write(const QByteArray&) { }
void Write::reached(Point) const { }
bool compiledIn() { return false; }

#endif

} // namespace vq::WriteKill
