#pragma once

// A stop at a chosen moment of writing a data file, for the runs that kill the application in the
// middle of its writes and check that the next launch reads every file whole. Only a test build
// (VQ_WRITE_KILL_HOOK) acts on it; in every other build `reached` does nothing and reads nothing.
//
// VOXQUILL_TEST_KILL_AT="<n>:<point>[:<name part>]" ends the process with SIGKILL when the n-th
// write (counting only files whose path holds <name part>, when given) reaches <point>.
// VOXQUILL_TEST_WRITE_TRACE=<file> appends "<n> <point> <path>" there for every point reached, so
// a run can learn which writes a session makes (n counts every write of the process).

#include <QByteArray>
#include <QString>

#include <optional>

namespace vq::WriteKill {

enum class Point {
    begun, // part of the new bytes written (a temporary file, or the end of an appended file)
    written, // every byte written and the temporary file closed, not yet renamed into place
    renamed, // the new file in place, its folder not yet flushed to the disk
};

struct Target {
    int nth = 0;
    Point point = Point::begun;
    QByteArray namePart;
};

// The stop a setting names, or nothing when it names none ("3:written:history.json").
std::optional<Target> parse(const QByteArray& setting);
QByteArray pointName(Point point);

// One write of a data file: made when the write starts (which counts it), told each point it reaches.
class Write {
public:
    explicit Write(const QByteArray& path);
    void reached(Point point) const;

private:
    // Read only by a build with the stop; the others keep the same layout.
    [[maybe_unused]] QByteArray m_path;
    [[maybe_unused]] int m_number = 0; // among every write of the process
    [[maybe_unused]] bool m_isTarget = false;
};

// Whether this build acts on the settings above.
bool compiledIn();

} // namespace vq::WriteKill
