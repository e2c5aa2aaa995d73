#pragma once

#include <QString>

namespace vq {

// A take's streamed upload as the final transcription request names it: the stream's id and
// the number of slices sent.
struct AudioUploadHandle {
    QString id;
    int chunks = 0;

    bool operator==(const AudioUploadHandle&) const = default;
};

} // namespace vq
