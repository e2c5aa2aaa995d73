#pragma once

#include "dictation/DictationSession.h"
#include "transforms/TransformSheetModel.h"

#include <memory>

namespace vq {

class EventSource;

// The dictation session's live collaborators: the event tap, a recorder made on first use, the
// pill, delivery, the account, the desktop's facilities and the application's shared instances.
class LiveSession {
public:
    using Collaborators = DictationSession::Collaborators;
    using RecorderFactory = DictationSession::RecorderFactory;

    static Collaborators collaborators(std::shared_ptr<EventSource> source, RecorderFactory makeRecorder);
    // The service's proofread and rewrite, and the line for their failures: the transform flow's
    // calls, which the try-it sheets make too.
    static TransformSheetModel::Links transformCalls();
};

} // namespace vq
