#include "diagnostics/CrashRecorder.h"

#include "core/Encoding.h"
#include "core/Files.h"
#include "core/ProcessEnd.h"
#include "diagnostics/ExceptionGuard.h"
#include "diagnostics/ReportEnvelope.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <string>
#include <time.h>
#include <typeinfo>
#include <unistd.h>

namespace vq::CrashRecorder {

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};
constexpr int kMaxFrames = 64;
constexpr int kExceptionStackLines = 40;
constexpr size_t kAltStackBytes = 64 * 1024;

// Set once by install() before any handler can run; read by the handlers only.
int g_recordFd = -1;
std::atomic<bool> g_armed{false};
std::atomic<bool> g_installed{false};
void* g_frames[kMaxFrames];
// The handler's own stack, in static storage: the kernel holds the only other reference to it.
alignas(16) char g_alternateStack[kAltStackBytes];
QString* g_recordPath = nullptr; // kept for the life of the process
std::string* g_breadcrumbFolder = nullptr; // the same

// Decimal or hexadecimal digits of `value` into `out` (at least 24 bytes); answers the length.
size_t digits(unsigned long long value, unsigned base, char* out)
{
    char reversed[24];
    size_t n = 0;
    do {
        const unsigned d = unsigned(value % base);
        reversed[n++] = char(d < 10 ? '0' + d : 'a' + d - 10);
        value /= base;
    } while (value && n < sizeof reversed);
    for (size_t i = 0; i < n; ++i)
        out[i] = reversed[n - 1 - i];
    return n;
}

void put(const char* text)
{
    const size_t length = strlen(text);
    if (::write(g_recordFd, text, length) < 0) {
        // Nothing more can be done from here.
    }
}

void putLine(const char* label, unsigned long long value, unsigned base)
{
    char buffer[64];
    size_t n = 0;
    for (const char* p = label; *p; ++p)
        buffer[n++] = *p;
    buffer[n++] = ' ';
    if (base == 16) {
        buffer[n++] = '0';
        buffer[n++] = 'x';
    }
    n += digits(value, base, buffer + n);
    buffer[n++] = '\n';
    if (::write(g_recordFd, buffer, n) < 0) {
        // As above.
    }
}

// Async-signal-safe: write(), clock_gettime(), backtrace() warmed up at install, and
// backtrace_symbols_fd(), which writes without allocating.
void onFatalSignal(int signalNumber, siginfo_t* info, void*)
{
    if (g_armed.exchange(false) && g_recordFd >= 0) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        putLine("signal", unsigned(signalNumber), 10);
        putLine("code", (unsigned long long)(long long)(info ? info->si_code : 0), 10);
        putLine("address", info ? (unsigned long long)(uintptr_t)info->si_addr : 0, 16);
        putLine("at", (unsigned long long)now.tv_sec, 10);
        put("frames\n");
        const int count = backtrace(g_frames, kMaxFrames);
        backtrace_symbols_fd(g_frames, count, g_recordFd);
        fsync(g_recordFd);
    }
    // The handler was reset on entry (SA_RESETHAND): the signal now ends the process as it would
    // have without us, core dump included.
    raise(signalNumber);
}

// An exception nobody caught: leave a breadcrumb for the next launch, then end as before.
void onTerminate()
{
    QString name = QStringLiteral("std::terminate");
    QString reason;
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            name = readableTypeName(typeid(e).name());
            reason = QString::fromUtf8(e.what());
        } catch (...) {
            const std::type_info* type = abi::__cxa_current_exception_type();
            name = type ? readableTypeName(type->name()) : QStringLiteral("unknown");
        }
    }
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    QStringList stack;
    if (char** symbols = backtrace_symbols(frames, count)) {
        for (int i = 0; i < count; ++i)
            stack << QString::fromLocal8Bit(symbols[i]);
        free(symbols);
    }
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    if (g_breadcrumbFolder) {
        const QString folder = QString::fromStdString(*g_breadcrumbFolder);
        Files::makePrivateDir(folder);
        const QString path = folder + QStringLiteral("/exception-") + QString::number(nowMs / 1000) +
            QStringLiteral(".json");
        (void)Files::writeAtomically(path, exceptionBreadcrumb(name, reason, stack, nowMs));
    }
    // The exception is reported already; the abort that follows is not another crash.
    disarm();
    std::abort();
}

// A normal end leaves no record behind.
void removeRecord()
{
    g_armed = false;
    if (g_recordFd >= 0)
        ::close(g_recordFd);
    g_recordFd = -1;
    if (g_recordPath)
        ::unlink(QFile::encodeName(*g_recordPath).constData());
}

} // namespace

bool install(const QString& crashFolder, const QString& breadcrumbFolder)
{
    if (g_installed.exchange(true))
        return g_recordFd >= 0;
    g_breadcrumbFolder = new std::string(breadcrumbFolder.toStdString());
    std::set_terminate(&onTerminate);

    Files::makePrivateDir(crashFolder);
    const QString path = crashFolder + QStringLiteral("/crash-") + QString::number(QDateTime::currentSecsSinceEpoch()) +
        QLatin1Char('-') + QString::number(::getpid()) + QStringLiteral(".record");
    g_recordFd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (g_recordFd < 0)
        return false;
    g_recordPath = new QString(path);
    ProcessEnd::onEnd(&removeRecord);

    // The first backtrace() loads the unwinder, which allocates: never inside a handler.
    backtrace(g_frames, kMaxFrames);
    // A stack overflow leaves no stack for the handler: it runs on a stack of its own.
    stack_t alternate{};
    alternate.ss_sp = g_alternateStack;
    alternate.ss_size = kAltStackBytes;
    sigaltstack(&alternate, nullptr);

    struct sigaction action { };
    action.sa_sigaction = &onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : kFatalSignals)
        sigaction(signalNumber, &action, nullptr);
    g_armed = true;
    return true;
}

QString ownRecordPath() { return g_recordPath ? *g_recordPath : QString(); }

void disarm() { g_armed = false; }

std::optional<Record> parse(const QByteArray& bytes)
{
    Record record;
    bool hasSignal = false;
    bool inFrames = false;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (inFrames) {
            record.frames << QString::fromLocal8Bit(line);
            continue;
        }
        if (line == "frames") {
            inFrames = true;
            continue;
        }
        const qsizetype blank = line.indexOf(' ');
        if (blank < 0)
            continue;
        const QByteArray label = line.left(blank);
        const QByteArray value = line.mid(blank + 1);
        bool ok = false;
        if (label == "signal") {
            record.signal = value.toInt(&ok);
            hasSignal = ok;
        } else if (label == "code") {
            record.code = int(value.toLongLong());
        } else if (label == "address") {
            record.address = value.startsWith("0x") ? value.mid(2).toULongLong(nullptr, 16) : 0;
        } else if (label == "at") {
            record.atSeconds = value.toLongLong();
        }
    }
    if (!hasSignal)
        return std::nullopt;
    return record;
}

QJsonObject detail(const Record& record)
{
    Json::ObjectWriter object;
    object.required("callStackTree", Json::ObjectWriter().required("frames", record.frames).finish());
    object.required("exceptionCode", record.code);
    object.required("signal", record.signal);
    const char* abbreviation = sigabbrev_np(record.signal);
    object.required("terminationReason",
                    abbreviation ? QStringLiteral("SIG") + QString::fromLatin1(abbreviation)
                                 : QStringLiteral("signal ") + QString::number(record.signal));
    // Only a fault the kernel raised (a positive code) has an address; a signal sent by kill has
    // the sender's pid there.
    const bool hasAddress = record.code > 0 &&
        (record.signal == SIGSEGV || record.signal == SIGBUS || record.signal == SIGILL || record.signal == SIGFPE);
    if (hasAddress)
        object.required("virtualMemoryRegionInfo",
                        QStringLiteral("fault address 0x") + QString::number(record.address, 16));
    // A time past the last date the report's form can write (9999-12-31T23:59:59Z: a damaged
    // record) is left out like a missing one.
    constexpr qint64 kLastSeconds = 253'402'300'799;
    if (record.atSeconds > 0 && record.atSeconds <= kLastSeconds)
        object.required("at", DiagnosticText::isoSeconds(record.atSeconds * 1000));
    return object.finish();
}

QByteArray exceptionBreadcrumb(const QString& name, const QString& reason, const QStringList& stack, qint64 wallMs)
{
    // Sent as it stands at the next launch: the home folder goes out of it here.
    Json::ObjectWriter object;
    object.required("kind", QStringLiteral("exception")).required("name", name);
    object.required("reason", DiagnosticText::withoutHome(reason));
    object.required("stack", DiagnosticText::withoutHome(stack.mid(0, kExceptionStackLines).join(QLatin1Char('\n'))));
    object.required("at", DiagnosticText::isoSeconds(wallMs));
    return QJsonDocument(object.finish()).toJson(QJsonDocument::Compact);
}

} // namespace vq::CrashRecorder
