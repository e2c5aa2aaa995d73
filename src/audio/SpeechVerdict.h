#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace vq {

// Whether the service heard speech in a recording, as its transcription answer says.
enum class SpeechVerdict { none, present, unknown };

// "none", "present", "unknown".
QString wireValue(SpeechVerdict verdict);
// The verdict whose wire value is exactly `wire`; nothing for any other string.
std::optional<SpeechVerdict> speechVerdictFromWire(QStringView wire);

} // namespace vq
