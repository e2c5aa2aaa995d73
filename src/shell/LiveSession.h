#pragma once

#include "dictation/DictationSession.h"
#include "dictation/SessionCollaborators.h"
#include "pill/messages/DetailActions.h"
#include "shell/LiveDelivery.h"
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

    // A paste again started from our own interface goes to `lastOtherApp`.
    static Collaborators collaborators(std::shared_ptr<EventSource> source, RecorderFactory makeRecorder,
                                       LastOtherApp lastOtherApp);
    // Where the pill's detail buttons and message buttons lead: the main window's settings, the
    // desktop's sound input settings.
    static DetailActions::Links detailActions();
    // The service's proofread and rewrite, and the line for their failures: the transform flow's
    // calls, which the try-it sheets make too.
    static TransformSheetModel::Links transformCalls();
};

} // namespace vq
