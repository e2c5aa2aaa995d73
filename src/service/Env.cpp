#include "service/Env.h"

#include "core/Logger.h"
#include "core/Shared.h"

#include <QCoreApplication>
#include <QHostAddress>

namespace vq {

namespace {

QUrl computeServerURL()
{
    const QString override = qEnvironmentVariable(Env::kOriginVariable);
    if (!override.isEmpty()) {
        if (auto origin = Env::parseOrigin(override))
            return *origin;
        // The address itself is not logged: it may be a mistyped secret-bearing URL.
        Logger(QStringLiteral("ServerClient"))
            .error(Env::kOriginVariable,
                   " is not an https origin or an http loopback origin; using the built-in service");
    }
    return QUrl(QString::fromLatin1(Env::kBuiltInOrigin));
}

// The values fixed on first use, held as a shared instance so that they go with the others
// (endSharedInstances(); a test case's end).
struct FixedValues {
    QUrl server = computeServerURL();
    QUrl terms = Env::appending(server, QStringLiteral("terms"));
    QUrl privacy = Env::appending(server, QStringLiteral("privacy"));
    bool preview = !qEnvironmentVariable("VOXQUILL_WINDOW_PREVIEW").isEmpty();
};

const FixedValues& fixed()
{
    return Shared<FixedValues>::get([] { return std::make_shared<FixedValues>(); });
}

} // namespace

QUrl Env::serverURL() { return fixed().server; }

QUrl Env::termsURL() { return fixed().terms; }

QUrl Env::privacyURL() { return fixed().privacy; }

bool Env::isWindowPreview() { return fixed().preview; }

QString Env::appVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("0.0.0") : version;
}

std::optional<QUrl> Env::parseOrigin(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    if (!url.path().isEmpty() && url.path() != QLatin1String("/"))
        return std::nullopt;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http")) {
        // Plain http only where nothing leaves the machine: a loopback address, not a name.
        const QHostAddress address(url.host());
        if (address.isNull() || !address.isLoopback())
            return std::nullopt;
    } else if (scheme != QLatin1String("https")) {
        return std::nullopt;
    }
    QUrl origin;
    origin.setScheme(scheme);
    origin.setHost(url.host());
    origin.setPort(url.port());
    return origin;
}

QUrl Env::appending(const QUrl& base, const QString& path)
{
    QUrl url = base;
    QString joined = base.path(QUrl::FullyEncoded);
    if (!joined.endsWith(QLatin1Char('/')))
        joined += QLatin1Char('/');
    joined += path.startsWith(QLatin1Char('/')) ? path.mid(1) : path;
    url.setPath(joined, QUrl::TolerantMode);
    return url;
}

} // namespace vq
