/*
 * Builds each folder path from an environment variable or a fixed place below the home folder;
 * only runtimeDir() has a folder made, and only for its fallback.
 */
#include "core/Paths.h"

#include "core/Files.h"

#include <QDir>

#include <unistd.h>

namespace vq::Paths {

namespace {
QString xdg(const char* variable, const char* fallbackBelowHome)
{
    const QString value = qEnvironmentVariable(variable);
    // The base directory specification ignores relative values.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    // With XDG_CACHE_HOME unset and a home of /home/u, cacheDir() becomes /home/u/.cache/Voxquill.
    // cleanPath also turns a set "/data/" into "/data", so kApp's leading slash is not doubled.
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + QLatin1String(fallbackBelowHome));
}
const QString kApp = QStringLiteral("/Voxquill");
} // namespace

QString stateDir() { return xdg("XDG_STATE_HOME", ".local/state") + kApp; }
QString dataDir() { return xdg("XDG_DATA_HOME", ".local/share") + kApp; }
QString cacheDir() { return xdg("XDG_CACHE_HOME", ".cache") + kApp; }
QString configHome() { return xdg("XDG_CONFIG_HOME", ".config"); }
QString configDir() { return configHome() + kApp; }

QString runtimeDir()
{
    const QString value = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    // The user id in the name keeps users who share one temporary folder apart.
    const QString fallback = QDir::tempPath() + QStringLiteral("/voxquill-%1").arg(getuid());
    Files::makePrivateDir(fallback);
    return fallback;
}

} // namespace vq::Paths
