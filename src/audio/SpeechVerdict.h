#pragma once

#include "core/WireValue.h"

namespace vq {

// Whether the service heard speech in a recording, as its transcription answer says.
enum class SpeechVerdict {
    none,
    present,
    unknown
};

template <>
struct WireTable<SpeechVerdict> {
    static constexpr const char* name = "speech verdict";
    static constexpr WireRow<SpeechVerdict> rows[] = {
        {SpeechVerdict::none, "none"},
        {SpeechVerdict::present, "present"},
        {SpeechVerdict::unknown, "unknown"},
    };
};

} // namespace vq
