/*
 * Turns launch at login on and off by writing or deleting one autostart file, and reports the
 * state that file shows. The file itself is the record: refresh() derives the enabled flag by
 * reading it, and setEnabled() ends with that same read instead of assuming its change worked.
 * Only the asked flag lives in the defaults. The path of the program passes through two layers of
 * escaping before it goes into the entry.
 */
#include "app/launch/LaunchAtLogin.h"

#include "core/Defaults.h"
#include "core/Files.h"
#include "core/Paths.h"
#include "core/Shared.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vq {

LaunchAtLogin::LaunchAtLogin(Defaults& defaults, std::function<QString()> executable)
    : m_defaults(defaults), m_executable(std::move(executable))
{
    m_hasBeenAsked = m_defaults.boolValue(QString::fromLatin1(kAskedKey));
    refresh();
}

LaunchAtLogin& LaunchAtLogin::shared() { return Shared<LaunchAtLogin>::get(); }

void LaunchAtLogin::markAsked()
{
    m_hasBeenAsked = true;
    m_defaults.set(QString::fromLatin1(kAskedKey), true);
}

QString LaunchAtLogin::entryPath() { return Paths::configHome() + QStringLiteral("/autostart/voxquill.desktop"); }

void LaunchAtLogin::refresh()
{
    // A file that is absent or cannot be read counts as off.
    bool enabled = false;
    if (const Result<QByteArray, Files::Error> text = Files::readAll(entryPath())) {
        enabled = true;
        // Either line switches the entry off wherever it stands, as no later line sets the flag
        // back. Trimming lets a file with carriage returns match too.
        for (const QByteArray& raw : text->split('\n')) {
            const QByteArray line = raw.trimmed();
            if (line == "Hidden=true" || line == "X-GNOME-Autostart-enabled=false")
                enabled = false;
        }
    }
    if (enabled != m_isEnabled) {
        m_isEnabled = enabled;
        Q_EMIT changed();
    }
}

void LaunchAtLogin::setEnabled(bool enabled)
{
    // Cleared first, so that a call that succeeds leaves lastError() empty.
    m_lastError.reset();
    const QString path = entryPath();
    QString failure;
    if (enabled) {
        const QString program = m_executable ? m_executable() : QString();
        // Starts as a failure: if the folder cannot be made, the write is skipped and this is the
        // error described below.
        Result<void, Files::Error> written = Files::Error::cannotCreateFolder;
        if (!program.isEmpty() && Files::makePrivateDir(QFileInfo(path).absolutePath()))
            written = Files::writeAtomically(path, entry(program));
        if (program.isEmpty())
            failure = QStringLiteral("the program to start is not known");
        else if (!written)
            failure = Files::describe(written.error());
    } else if (QFile::exists(path) && !QFile::remove(path)) {
        // Reached only when a file is there and stays; turning off an entry that does not exist is
        // no failure.
        failure = QStringLiteral("the autostart entry could not be removed");
    }
    if (failure.isEmpty()) {
        m_log.info("Launch at login ", enabled ? "on" : "off");
    } else {
        m_log.error("Could not ", enabled ? "register" : "unregister", ": ", failure);
        m_lastError = failure;
    }
    refresh();
    // refresh() signals only when the enabled flag moves, but lastError may have changed alone.
    // After a real switch listeners therefore hear the signal twice.
    Q_EMIT changed();
}

QByteArray LaunchAtLogin::entry(const QString& program)
{
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Voxquill\n"
                                        "Exec=%1\n"
                                        "Icon=voxquill\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(execArgument(program));
    return text.toUtf8();
}

QString LaunchAtLogin::execArgument(const QString& program)
{
    QString quoted;
    // First layer, the Exec quoting: /opt/a$b/50% becomes /opt/a\$b/50%%. The outer quotes are
    // added after the loop, because inside it they would be escaped as well.
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('$') || c == QLatin1Char('`') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    // The value of a key is a string, where a backslash is itself escaped; line breaks are too.
    QString value;
    // Second layer, run after the quoting so that the backslashes added there are doubled too: \$
    // ends as \\$, and one backslash in the path ends as four.
    for (const QChar c : quoted) {
        if (c == QLatin1Char('\\'))
            value += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            value += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            value += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            value += QStringLiteral("\\r");
        else
            value += c;
    }
    return value;
}

} // namespace vq
