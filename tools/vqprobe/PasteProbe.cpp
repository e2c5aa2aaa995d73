// vqprobe paste: one paste at the cursor of the application in front, as the application pastes.
//
//   vqprobe paste "TEXT" [--after SECONDS]
//
// Waits SECONDS (3 by default: time to click into a field of another application), pastes TEXT
// there through the real paster (clipboard copy, paste chord, landing check, restore), prints the
// outcome, and waits until the person's clipboard is back. The probe then keeps serving the
// clipboard it put back until another program takes the clipboard or Ctrl+C: on X11 the
// clipboard's contents live in the program that owns them.
#include "delivery/CursorPaster.h"
#include "platform/Accessibility.h"
#include "platform/ClipboardReader.h"
#include "platform/KeyInjector.h"
#include "platform/SecureInput.h"
#include "platform/Workspace.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>

using namespace vq;

namespace vq::probe {

int paste(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(2);
    QString text;
    double after = 3;
    bool ok = true;
    for (qsizetype i = 0; i < args.size() && ok; ++i) {
        if (args[i] == QLatin1String("--after") && i + 1 < args.size())
            after = args[++i].toDouble(&ok);
        else if (text.isNull())
            text = args[i];
        else
            ok = false;
    }
    if (!ok || text.isEmpty() || after < 0 || after > 600) {
        std::fprintf(stderr, "usage: vqprobe paste \"TEXT\" [--after SECONDS]\n");
        return 2;
    }

    const auto workspace = makeWorkspace();
    const auto injector = makeKeyInjector();
    const auto accessibility = makeAccessibility();
    const auto reader = makeClipboardReader();
    const auto secure = makeSecureInput();
    CursorPaster paster({*workspace, *injector, *accessibility, *reader, *QGuiApplication::clipboard(), Clock::shared(),
                         [secure] { return secure->isOn(); }, QCoreApplication::applicationPid()});

    if (after > 0)
        std::printf("pasting in %.0f s: click into a text field of another application\n", after);
    std::fflush(stdout);
    int code = 1;
    bool done = false;
    auto run = launch([&]() -> QCoro::Task<void> {
        co_await vq::sleep(qint64(after * 1000.0));
        const auto front = workspace->frontApplication();
        std::printf("front      %s (pid %lld)\n", front ? qPrintable(front->id) : "none",
                    static_cast<long long>(front ? front->pid : 0));
        QElapsedTimer timer;
        timer.start();
        const auto outcome = co_await paster.paste(text, std::nullopt, QStringLiteral("probe"));
        std::printf("outcome    %s after %lld ms\n", qPrintable(outcome.name()),
                    static_cast<long long>(timer.elapsed()));
        co_await paster.settled();
        std::printf("ended      after %lld ms; %s\n", static_cast<long long>(timer.elapsed()),
                    outcome.leftOnClipboard() ? "the text stays on the clipboard"
                                              : "the clipboard is as it was (unless it changed meanwhile)");
        std::fflush(stdout);
        code = outcome.delivered() ? 0 : 1;
        done = true;
        if (!QGuiApplication::clipboard()->ownsClipboard()) {
            QCoreApplication::exit(code);
            co_return;
        }
        std::printf("serving the clipboard until another program takes it (Ctrl+C ends)\n");
        std::fflush(stdout);
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, &app, [&code](QClipboard::Mode mode) {
            if (mode == QClipboard::Clipboard && !QGuiApplication::clipboard()->ownsClipboard())
                QCoreApplication::exit(code);
        });
    });
    if (!done || QGuiApplication::clipboard()->ownsClipboard())
        QCoreApplication::exec();
    return code;
}

} // namespace vq::probe
