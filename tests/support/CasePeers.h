#pragma once

// The real peers of one test case of its own (tests/env/case-peers.sh): a display with its window
// manager, a sound server with the paced microphone... A case that has them shares none with
// another, so such cases run side by side. They start before the case's application object (it
// draws on the case's display and serves its clipboard there) and end after it.

#include <QString>
#include <QStringList>

#include <optional>

namespace vq::test {

// Sets the KEY=VALUE lines of the file at `path` (what a fixture script wrote) in this process's
// environment; false when it cannot be read.
bool takeEnvironmentFrom(const QString& path);

class CasePeers {
public:
    // The peers a test asks for in VQ_TEST_PEERS (colon-separated names: x11, pulse...); none when
    // it is unset.
    static QStringList wanted();

    // Their files go in `folder`, which goes with them.
    explicit CasePeers(QString folder);
    // Ends every peer started.
    ~CasePeers();
    CasePeers(const CasePeers&) = delete;
    CasePeers& operator=(const CasePeers&) = delete;

    // Starts the peers named and takes on their environment (DISPLAY, PULSE_SERVER...); what went
    // wrong when one did not start (nothing of them is left running then).
    std::optional<QString> start(const QStringList& names);

private:
    QString m_folder;
    bool m_started = false;
};

} // namespace vq::test
