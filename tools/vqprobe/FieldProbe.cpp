// vqprobe field: the focused field of the application in front, as the application reads it.
//
//   vqprobe field [--after SECONDS] [--pid PID]
//
// Waits SECONDS (3 by default: time to bring the application to the front), then prints the
// focused element's identity and kind, its window's title, the caret and the text before it.
// --pid names the process of the application in front, as the application's front-window
// tracking does. The text is printed only here, for the person who asked: the application never
// logs it.
#include "ProbeRun.h"
#include "core/Task.h"
#include "delivery/ContextSnapshot.h"
#include "platform/Accessibility.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace vq;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: vqprobe field [--after SECONDS] [--pid PID]\n");
    return 2;
}

const char* kindName(Accessibility::Kind kind)
{
    switch (kind) {
    case Accessibility::Kind::text: return "text";
    case Accessibility::Kind::secure: return "secure (not read)";
    case Accessibility::Kind::other: return "not a text element (not read)";
    }
    return "?";
}

QCoro::Task<int> readField(std::optional<qint64> pid)
{
    Accessibility& accessibility = Accessibility::shared();
    Accessibility::Request request;
    request.value = true;
    request.selection = true;
    request.windowTitle = true;
    request.longestValue = ContextSnapshot::longestRead;
    request.frontPid = pid;
    QElapsedTimer timer;
    timer.start();
    const std::optional<Accessibility::Focus> focus = co_await accessibility.focused(request);
    const qint64 probeMs = timer.elapsed();
    if (!focus) {
        std::printf(
            "no focused element (nothing focused, the accessibility bus is off, or no answer in time) after %lld ms\n",
            static_cast<long long>(probeMs));
        co_return 1;
    }
    std::printf("identity   %016llx\n", static_cast<unsigned long long>(focus->identity));
    std::printf("kind       %s\n", kindName(focus->kind));
    std::printf("window     %s\n", focus->windowTitle ? qPrintable(*focus->windowTitle) : "(unknown)");
    if (focus->selection)
        std::printf("caret      %lld (selection of %lld, UTF-16 units)\n",
                    static_cast<long long>(focus->selection->location),
                    static_cast<long long>(focus->selection->length));
    else
        std::printf("caret      (unknown)\n");
    const ContextSnapshot::Capture capture = ContextSnapshot::captureOf(focus, std::nullopt);
    if (capture.beforeCursor)
        std::printf("before     «%s»\n", qPrintable(*capture.beforeCursor));
    if (capture.afterCursor)
        std::printf("after      «%s»\n", qPrintable(*capture.afterCursor));
    if (capture.fieldValue)
        std::printf("length     %lld UTF-16 units\n", static_cast<long long>(focus->value->size()));
    std::printf("read in    %lld ms\n", static_cast<long long>(probeMs));
    co_return 0;
}

} // namespace

namespace vq::probe {

int field(const QStringList& args)
{
    double after = 3;
    std::optional<qint64> pid;
    for (qsizetype i = 0; i < args.size(); ++i) {
        bool ok = false;
        if (args[i] == QLatin1String("--after") && i + 1 < args.size())
            after = args[++i].toDouble(&ok);
        else if (args[i] == QLatin1String("--pid") && i + 1 < args.size())
            pid = args[++i].toLongLong(&ok);
        if (!ok || after < 0 || after > 600)
            return usage();
    }
    if (after > 0)
        std::printf("reading the focused field in %.0f s: bring the application to the front\n", after);
    std::fflush(stdout);
    return runToEnd([after, pid]() -> QCoro::Task<int> {
        co_await vq::sleep(qint64(after * 1000.0));
        co_return co_await readField(pid);
    });
}

} // namespace vq::probe
