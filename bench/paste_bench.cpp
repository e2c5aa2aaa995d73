// The time from the paste chord to the text in mousepad's field, through the real paster (the
// clipboard copy, the chord typed through XTest, the landing check reading the field meanwhile),
// against the floor: `xdotool key ctrl+v` into the same field with the same text already on the
// clipboard, measured the same way in the same run. Both are read by polling the field over
// AT-SPI as fast as it answers, on a private display and bus. Prints the medians and the ratio.
#include "core/Shared.h"
#include "core/Task.h"
#include "delivery/CursorPaster.h"
#include "delivery/paste/FocusedField.h"
#include "platform/Accessibility.h"
#include "platform/ClipboardReader.h"
#include "platform/KeyInjector.h"
#include "platform/SecureInput.h"
#include "platform/Workspace.h"

#include "DesktopPeers.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

using namespace vq;

constexpr int kRounds = 15;

QElapsedTimer g_clock;

template <class T>
T finish(QCoro::Task<T> task)
{
    std::optional<T> result;
    auto run = launch([&]() -> QCoro::Task<void> { result = co_await std::move(task); });
    while (!result)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    return std::move(*result);
}

// The real injector, noting when the chord was asked for.
class TimedInjector final : public KeyInjector {
public:
    explicit TimedInjector(KeyInjector& real) : m_real(real) { }
    std::optional<qint64> typedAtNs;

    QCoro::Task<Result<Typed, Error>> type(Chord chord, CancelToken token) override
    {
        typedAtNs = g_clock.nsecsElapsed();
        co_return co_await m_real.type(chord, token);
    }

private:
    KeyInjector& m_real;
};

// Polls the field until it shows `text`; answers when (nanoseconds on g_clock), or none after 5 s.
std::optional<qint64> seen(Accessibility& accessibility, const QString& text)
{
    for (QDeadlineTimer deadline(5000); !deadline.hasExpired();) {
        const auto probe = finish(FocusedField::probe(accessibility));
        if (probe && probe->value && probe->value->contains(text))
            return g_clock.nsecsElapsed();
    }
    return std::nullopt;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

int measure(const bench::DesktopPeers& peers)
{
    bench::DesktopPeers::enableAccessibility();
    QProcess editor;
    editor.setProcessEnvironment(peers.privateHome());
    editor.start(QStringLiteral("mousepad"), {QStringLiteral("--disable-server")});
    Accessibility& accessibility = Accessibility::shared();
    bool ready = false;
    for (QDeadlineTimer deadline(20000); !ready && !deadline.hasExpired();) {
        const auto probe = finish(FocusedField::probe(accessibility));
        ready = probe && probe->value;
    }
    if (!ready) {
        std::fprintf(stderr, "paste_bench: mousepad's text never had the focus\n");
        return 1;
    }

    const auto workspace = makeWorkspace();
    const auto real = makeKeyInjector();
    TimedInjector injector(*real);
    const auto reader = makeClipboardReader();
    const auto secure = makeSecureInput();
    QClipboard& clipboard = *QGuiApplication::clipboard();
    CursorPaster paster({*workspace, injector, accessibility, *reader, clipboard, Clock::shared(),
                         [secure] { return secure->isOn(); }, QCoreApplication::applicationPid()});

    QList<double> ours, floor, whole;
    int failures = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Ours: the paste as the application makes it.
        const QString text = QStringLiteral(" paster round %1.").arg(round);
        injector.typedAtNs.reset();
        const qint64 calledAt = g_clock.nsecsElapsed();
        std::optional<PasteRoute::Outcome> outcome;
        auto task = launch([&]() -> QCoro::Task<void> {
            outcome = co_await paster.paste(text, std::nullopt, QStringLiteral("bench"));
        });
        while (!injector.typedAtNs)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        const auto at = seen(accessibility, text);
        while (!outcome)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        const qint64 answeredAt = g_clock.nsecsElapsed();
        bool settled = false;
        auto settling = launch([&]() -> QCoro::Task<void> {
            co_await paster.settled();
            settled = true;
        });
        while (!settled)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        if (!at || *outcome != PasteRoute::Outcome::of(PasteRoute::Outcome::Kind::pasted)) {
            ++failures;
            continue;
        }
        ours << double(*at - *injector.typedAtNs) / 1e6;
        whole << double(answeredAt - calledAt) / 1e6;

        // The floor: the same keystroke from xdotool, the text already on the clipboard.
        const QString plain = QStringLiteral(" xdotool round %1.").arg(round);
        clipboard.setText(plain, QClipboard::Clipboard);
        QCoreApplication::processEvents();
        QProcess xdotool;
        const qint64 startedAt = g_clock.nsecsElapsed();
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+v")});
        const auto plainAt = seen(accessibility, plain);
        xdotool.waitForFinished(5000);
        if (!plainAt) {
            ++failures;
            continue;
        }
        floor << double(*plainAt - startedAt) / 1e6;
    }

    editor.kill();
    editor.waitForFinished();
    if (ours.isEmpty() || floor.isEmpty()) {
        std::fprintf(stderr, "paste_bench: no round landed (%d failed)\n", failures);
        return 1;
    }
    const double oursMs = median(ours), floorMs = median(floor);
    std::printf("rounds: %lld of ours, %lld of the floor landed (%d failed)\n", static_cast<long long>(ours.size()),
                static_cast<long long>(floor.size()), failures);
    std::printf("chord to text in the field, median:    ours %.1f ms, xdotool key ctrl+v %.1f ms, ratio %.2f\n", oursMs,
                floorMs, oursMs / floorMs);
    std::printf("paste call to outcome (pasted), median: %.1f ms (0.1 s before the chord, one landing tick)\n",
                median(whole));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    bench::DesktopPeers peers(dir.path());
    if (!peers.ok()) {
        std::fprintf(stderr, "paste_bench: the display or the bus did not start\n");
        return 1;
    }
    // The clipboard lives on the display, whatever the benchmark runner asked for.
    qputenv("QT_QPA_PLATFORM", "xcb");
    Accessibility::prepareProcess();
    QGuiApplication app(argc, argv);
    g_clock.start();
    const int code = measure(peers);
    Shared<Accessibility>::reset();
    return code;
}
