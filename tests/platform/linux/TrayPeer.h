#pragma once

// The system tray of a test's display (trayer, started by the test): which windows of ours it
// holds, read with xwininfo, an independent reader.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace vq::test {

// The windows of class Voxquill embedded in trayer's panel (our status items), by id.
inline QStringList trayIcons()
{
    QProcess p;
    p.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    p.waitForFinished(15000);
    const QStringList lines = QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    const auto indentOf = [](const QString& line) {
        qsizetype n = 0;
        while (n < line.size() && line.at(n) == QLatin1Char(' '))
            ++n;
        return n;
    };
    QStringList icons;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].contains(QLatin1String("(\"panel\" \"trayer\")")))
            continue;
        const qsizetype depth = indentOf(lines[i]);
        for (qsizetype j = i + 1; j < lines.size() && indentOf(lines[j]) > depth; ++j)
            if (lines[j].contains(QLatin1String("(\"voxquill\" \"Voxquill\")")))
                icons << lines[j].trimmed().section(QLatin1Char(' '), 0, 0);
    }
    return icons;
}

// Our status item in the tray, or empty.
inline QString trayIconWindow()
{
    const QStringList icons = trayIcons();
    return icons.isEmpty() ? QString() : icons.first();
}

} // namespace vq::test
