#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace vq {

// Crashes and uncaught exceptions, caught by the process itself (the desktop keeps no crash log
// an application could read). A fatal signal writes a small record (the signal, its code, the
// faulting address, the time and a backtrace) into a file opened in advance, with nothing but
// write(): no allocation, no lock. An uncaught exception writes an exception breadcrumb instead.
// The next launch reports both (Diagnostics::reportPendingHangs).
namespace CrashRecorder {

// Opens this process's record in `crashFolder` ("crash-<seconds>-<pid>.record", empty until a
// crash, removed when the process ends normally) and installs the handlers for SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT
// and SIGTRAP, and the handler of uncaught exceptions, which writes into `breadcrumbFolder`. Once per process; later
// calls do nothing. False when the record could not be opened (exceptions are still caught).
bool install(const QString& crashFolder, const QString& breadcrumbFolder);
// The record this process writes into; empty before install().
QString ownRecordPath();
// The process is about to end on purpose (the watchdog's abort after its own report): the next
// fatal signal is not recorded as a crash. Async-signal-safe.
void disarm();

// One crash as read back from a record.
struct Record {
    int signal = 0;
    int code = 0;
    quint64 address = 0;
    qint64 atSeconds = 0;
    QStringList frames;
};
// Reads a record; none when it holds no signal line (an empty record: no crash happened).
std::optional<Record> parse(const QByteArray& bytes);
// The detail of a "crash" report: "signal", "exceptionCode" (the signal's code),
// "terminationReason" ("SIGSEGV"...), "virtualMemoryRegionInfo" (the faulting address, for
// signals that have one), "callStackTree" ({"frames": [...]}, innermost first), "at".
QJsonObject detail(const Record& record);

// The content of an exception breadcrumb: "kind" "exception", "name", "reason", "stack" (at most
// the first 40 lines, joined by "\n") and "at", as compact JSON; the home folder shows as "~".
QByteArray exceptionBreadcrumb(const QString& name, const QString& reason, const QStringList& stack, qint64 wallMs);

} // namespace CrashRecorder

} // namespace vq
