// vqprobe update: one update by the real engine on an install root.
//
//   vqprobe update --root DIR --feed URL --key BASE64 [--running V]
//
// Reads the feed, downloads the newest archive for this machine, checks its signature with the
// key given, unpacks it beside the versions in DIR/versions and switches DIR/current to it.
// The running version is V, else the one DIR/current names, else this build's. Prints
// "installed <v>" or "refused: <why>"; exits 0 only when installed.
//
//   vqprobe install-user TARBALL
//
// Installs a release archive in the home folder by the same unpacking rules (tools/install-user):
// the version beside the others, `current`, the launcher and the desktop entry.
#include "ProbeRun.h"
#include "core/Task.h"
#include "update/HomeInstall.h"
#include "update/InstallRoot.h"
#include "update/UpdateEngine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace vq;

namespace vq::probe {

namespace {

QCoro::Task<int> runUpdate(UpdateEngine::Setup setup)
{
    UpdateEngine engine(std::move(setup));
    const UpdateResult<QString> staged = co_await engine.checkAndStage();
    if (!staged) {
        std::printf("refused: %s\n", qPrintable(staged.error().why));
        co_return 1;
    }
    if (const UpdateResult<void> switched = engine.switchTo(*staged); !switched) {
        std::printf("refused: %s\n", qPrintable(switched.error().why));
        co_return 1;
    }
    std::printf("installed %s\n", qPrintable(*staged));
    co_return 0;
}

} // namespace

int installUser(const QStringList& args)
{
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: vqprobe install-user TARBALL\n");
        return 2;
    }
    const UpdateResult<QString> installed = HomeInstall(HomeInstall::Places::home()).install(args.first());
    if (!installed) {
        std::printf("refused: %s\n", qPrintable(installed.error().why));
        return 1;
    }
    std::printf("installed %s\n", qPrintable(*installed));
    return 0;
}

int update(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption root(QStringLiteral("root"), QStringLiteral("The install root."), QStringLiteral("DIR"));
    const QCommandLineOption feed(QStringLiteral("feed"), QStringLiteral("The feed's address."), QStringLiteral("URL"));
    const QCommandLineOption key(QStringLiteral("key"), QStringLiteral("The public key, base64."),
                                 QStringLiteral("BASE64"));
    const QCommandLineOption running(QStringLiteral("running"), QStringLiteral("The running version."),
                                     QStringLiteral("V"));
    parser.addOptions({root, feed, key, running});
    if (!parser.parse(QStringList{QStringLiteral("vqprobe")} + args) || !parser.isSet(root) || !parser.isSet(feed) ||
        !parser.isSet(key) || !parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "usage: vqprobe update --root DIR --feed URL --key BASE64 [--running V]\n");
        return 2;
    }
    const auto decoded = QByteArray::fromBase64Encoding(parser.value(key).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        std::fprintf(stderr, "vqprobe: --key is not base64\n");
        return 2;
    }
    UpdateEngine::Setup setup;
    setup.root = QDir(parser.value(root)).absolutePath();
    setup.feed = QUrl(parser.value(feed));
    setup.publicKey = decoded.decoded;
    const QString runningVersion = parser.isSet(running)
        ? parser.value(running)
        : InstallRoot(setup.root).currentVersion().value_or(QStringLiteral(VOXQUILL_VERSION));
    setup.running = {runningVersion};
    setup.downloads = UpdateEngine::defaultDownloads();
    setup.machine = UpdateFeed::Machine::current();

    return runToEnd([setup]() { return runUpdate(setup); });
}

} // namespace vq::probe
