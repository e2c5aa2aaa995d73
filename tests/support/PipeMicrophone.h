#pragma once

// Microphones plugged into the private sound server of the "pulse" peer: pipe sources whose
// fifo lies in $VQ_PULSE_DIR/mics, where the peer's paced writer finds it and speaks into it.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace vq::test {

// Runs pactl to its end (at most 10 s); its output, trimmed.
inline QString pactl(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Plugs a microphone named `source` with the description (the name a person sees) given; answers
// the module's index, which `pactl unload-module` takes to pull it out again ("" when it failed).
inline QString plugPipeMicrophone(const QString& source, const QString& description)
{
    return pactl({QStringLiteral("load-module"), QStringLiteral("module-pipe-source"),
                  QStringLiteral("source_name=") + source,
                  QStringLiteral("file=%1/mics/%2").arg(qEnvironmentVariable("VQ_PULSE_DIR"), source),
                  QStringLiteral("format=s16le"), QStringLiteral("rate=16000"), QStringLiteral("channels=1"),
                  QStringLiteral("source_properties=device.description=") + description});
}

} // namespace vq::test
