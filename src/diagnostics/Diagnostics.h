#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

namespace vq {

// One failed capture attempt: "rung", "error" and, for the engine, "formats".
using AudioStartFailure = QMap<QString, QString>;

// The diagnostics subsystem as audio capture and the start-up use it.
//
// Placeholder: the diagnostics reports themselves (building the "audio-start" report with the
// audio environment and sending it, the launch-health and hang reports, the crash handlers)
// come with the diagnostics subsystem; until then a report is accepted and dropped. Only the
// install identifier is real.
class Diagnostics {
public:
    virtual ~Diagnostics() = default;

    // Hands over the failed attempts of one capture start, in the order tried, and the attempt
    // that finally worked (none when all failed). Returns at once; never fails.
    virtual void reportAudioStartFailure(const QList<AudioStartFailure>& failures,
                                         const std::optional<QString>& recovered);

    // A random UUID kept under "diagnostics.installId", made on first use.
    QString installId();

    static Diagnostics& shared();
};

} // namespace vq
