#pragma once

// The real peers of a benchmark, started with the fixture scripts of tests/env: each writes its
// environment (KEY=VALUE lines) to a file, which this process then takes on.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

#include <cstdlib>

namespace vq::bench {

inline QString fixtureScript(const QString& name) { return QStringLiteral(VQ_SOURCE_DIR "/tests/env/") + name; }

// Runs `script` (e.g. "x11-setup.sh") with `envFile` and sets the variables it wrote; false when
// the peer did not start.
inline bool startFixture(const QString& script, const QString& envFile)
{
    if (QProcess::execute(QStringLiteral("bash"), {fixtureScript(script), envFile}) != 0)
        return false;
    QFile file(envFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            setenv(line.left(eq).trimmed().constData(), line.mid(eq + 1).trimmed().constData(), 1);
    }
    return true;
}

// Runs the clean-up script that ends what `startFixture` started with the same file.
inline void stopFixture(const QString& script, const QString& envFile)
{
    QProcess::execute(QStringLiteral("bash"), {fixtureScript(script), envFile});
}

} // namespace vq::bench
