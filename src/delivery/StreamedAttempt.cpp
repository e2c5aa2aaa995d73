#include "delivery/StreamedAttempt.h"

namespace vq {

QCoro::Task<ServiceResult<RoadAnswer>> raceStream(AudioUploader& uploader,
                                                  StreamHedge::Sender<AudioUploadHandle, RoadAnswer> send,
                                                  CancelToken token, Clock& clock)
{
    // Called at once by the race, so the reference is used before anything suspends.
    StreamHedge::HandleSource<AudioUploadHandle> handle = [&uploader] { return uploader.handle(); };
    ServiceResult<RoadAnswer> answer = co_await StreamHedge::race<AudioUploadHandle, RoadAnswer>(
        StreamHedge::kHedgeAfterMs, std::move(handle), std::move(send), token, clock);
    // Its slices would otherwise stay on the service.
    if (!answer || !answer->streamed)
        uploader.discard();
    co_return answer;
}

} // namespace vq
