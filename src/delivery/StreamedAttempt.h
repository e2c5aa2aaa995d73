#pragma once

#include "audio/AudioUploader.h"
#include "audio/Transcription.h"
#include "delivery/StreamHedge.h"

namespace vq {

// A transcription and whether it came from the take's stream.
struct RoadAnswer {
    Transcription transcription;
    bool streamed = false;
};

// The first attempt of a streamed take: the race between its stream and its whole recording
// (`send` with a handle names the stream, with none it sends the whole recording). A stream that
// did not carry the answer (the rescue won, or the attempt failed and later ones send the whole
// recording) is deleted from the service. `uploader` must outlive the call.
QCoro::Task<ServiceResult<RoadAnswer>> raceStream(AudioUploader& uploader,
                                                  StreamHedge::Sender<AudioUploadHandle, RoadAnswer> send,
                                                  CancelToken token = {}, Clock& clock = Clock::shared());

} // namespace vq
