#pragma once

#include "dictation/DictationSession.h"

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
};

} // namespace vq
