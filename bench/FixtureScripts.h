#pragma once

// The real peers of a benchmark, started with the fixture scripts of tests/env: each writes its
// environment (KEY=VALUE lines) to a file, which this process then takes on.

#include "support/CasePeers.h"

#include <QProcess>
#include <QString>

namespace vq::bench {

inline QString fixtureScript(const QString& name) { return QStringLiteral(VQ_SOURCE_DIR "/tests/env/") + name; }

// Runs `script` (e.g. "x11-setup.sh") with `envFile` and sets the variables it wrote; false when
// the peer did not start.
inline bool startFixture(const QString& script, const QString& envFile)
{
    return QProcess::execute(QStringLiteral("bash"), {fixtureScript(script), envFile}) == 0 &&
        test::takeEnvironmentFrom(envFile);
}

// Runs the clean-up script that ends what `startFixture` started with the same file.
inline void stopFixture(const QString& script, const QString& envFile)
{
    QProcess::execute(QStringLiteral("bash"), {fixtureScript(script), envFile});
}

} // namespace vq::bench
