#include "app/QmlPlugins.h"
#include "app/StatusIcon.h"
#include "app/TransformOption.h"
#include "app/launch/AppLanguage.h"
#include "app/launch/Relaunch.h"
#include "app/launch/SchemeUrl.h"
#include "core/Defaults.h"
#include "core/LocalLog.h"
#include "core/Paths.h"
#include "core/QtMessages.h"
#include "core/Shared.h"
#include "core/Texts.h"
#include "kit/SystemFont.h"
#include "platform/Accessibility.h"
#include "platform/FontSetup.h"
#include "platform/InstanceChannel.h"
#include "platform/QuickGraphics.h"
#include "platform/SecretStore.h"
#include "platform/SystemJournal.h"
#include "platform/TextServices.h"
#include "service/NetSessions.h"
#include "shell/LaunchStages.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

namespace {

// The URLs given on the command line (the desktop passes a "voxquill:" link as an argument);
// Qt's own options start with a dash and are left to it.
QStringList urlArguments(int argc, char* argv[])
{
    QStringList urls;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (!arg.startsWith('-') && arg.contains(':'))
            urls.append(vq::SchemeUrl::fromArgument(arg));
    }
    return urls;
}

// `voxquill --transform <name>`: asks the running application to transform the primary selection.
// Answers the exit status; none when the option is not given.
std::optional<int> transformCommand(int argc, char* argv[])
{
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    const auto parsed = vq::TransformOption::parse(arguments);
    if (!parsed)
        return std::nullopt;
    if (!parsed->ok()) {
        std::fprintf(stderr, "voxquill: %s\n", qPrintable(parsed->error()));
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QString selected = QGuiApplication::clipboard()->text(QClipboard::Selection);
    const vq::Result<void, QString> sent = vq::TextServices::request(parsed->value(), selected);
    if (sent.ok())
        return 0;
    std::fprintf(stderr, "voxquill: %s\n", qPrintable(sent.error()));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    vq::Shared<vq::SystemLog>::install(vq::makeSystemLog());
    vq::installQtMessageHandler();
    if (const std::optional<int> status = transformCommand(argc, argv))
        return *status;
    const QStringList urls = urlArguments(argc, argv);
    const QString runtimeDir = vq::Paths::runtimeDir();

    // Started again by a running instance: wait for it to end before asking for the one instance.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<qint64> pid = vq::Relaunch::awaitedPid(args))
        vq::Relaunch::waitForExit(*pid, vq::Relaunch::processExists,
                                  [](qint64 ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });

    // A second process hands its URLs to the running one and ends, without opening a display.
    vq::InstanceChannel channel(runtimeDir);
    if (const auto held = channel.acquire(); !held) {
        if (held.error() != vq::InstanceChannel::Error::busy) {
            std::fprintf(stderr, "voxquill: cannot use the runtime folder %s\n", qPrintable(runtimeDir));
            return 1;
        }
        const auto handed = vq::InstanceChannel::handOver(runtimeDir, urls);
        if (handed)
            return 0;
        if (handed.error() == vq::InstanceChannel::Error::refused)
            std::fprintf(stderr,
                         "voxquill: the running instance refused these links (at most %d, of at most %d "
                         "bytes each)\n",
                         vq::InstanceChannel::kMaxUrls, vq::InstanceChannel::kMaxUrlBytes);
        else
            std::fprintf(stderr, "voxquill: another instance is running but did not answer\n");
        return 1;
    }

    // The keyring's connection and the font configuration are read on threads of their own while
    // the display is opened and the shared instances are made: the session store's first read
    // finds the keyring open, and the first text drawn finds the fonts' configuration read.
    vq::SecretStore::shared().connectAhead();
    vq::FontSetup::loadAhead();
    vq::Accessibility::prepareProcess();
    // The verification page's web view shares its GL context with the windows', although the
    // web engine itself loads only with that page.
    vq::QuickGraphics::prepareApplication();
    QApplication app(argc, argv);
    vq::LaunchStages::mark("application object made");
    vq::QuickGraphics::applicationMade();
    QApplication::setApplicationName(QStringLiteral("Voxquill"));
    QApplication::setApplicationVersion(QStringLiteral(VOXQUILL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("voxquill"));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(vq::StatusIcon::icon(vq::StatusIcon::symbolName(true), false));
    // Registering the built-in faces populates the font database from the configuration.
    vq::FontSetup::awaitLoaded();
    vq::SystemFont::start();
    // A chosen interface language is loaded only when its table is built in.
    if (const auto code = vq::AppLanguage::startLanguage(vq::Defaults::shared(), vq::AppLanguage::compiledLanguages());
        code && *code != QStringLiteral("en")) {
        vq::Shared<vq::Texts>::install(std::make_shared<vq::Texts>(vq::AppLanguage::tablePath(*code)));
        QLocale::setDefault(QLocale(*code));
    }
    vq::Texts::start();

    vq::Startup startup;
    startup.run(channel, urls);

    const int code = QApplication::exec();
    // What the loop had queued when it ended runs first, while its owners live: a coroutine's
    // resumption already claimed by an answer from another thread would otherwise never run, and
    // its frame would stay suspended past its owner's end.
    QCoreApplication::sendPostedEvents();
    // Everything holding Qt objects, threads or tasks ends here, while the application object
    // and its display connection are still open: the main window (its views read the models to
    // the end), the delegate (its tasks end with it), then the shared instances, the one made
    // last first.
    startup.end();
    // No answer can come now: a request still under way ends, and with it the task awaiting it,
    // whoever holds the pool.
    vq::NetSessions::shared().endRequests();
    vq::endSharedInstances();
    // Objects that Qt handed to deleteLater() as the windows went (a canvas's painted image, say)
    // go now: no loop turn will come for them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    vq::LocalLog::flushNow();
    return code;
}
