#pragma once

// What the dictation session works with, grouped by role. The shell builds the application's own
// (LiveSession); tests hand fakes. Every link may stay unwired unless it says otherwise.

#include "audio/AudioRecorder.h"
#include "audio/DictationMeta.h"
#include "dictation/MicMenu.h"
#include "dictation/ReleaseGrace.h"
#include "dictation/SessionPorts.h"
#include "dictation/SessionPreferences.h"
#include "dictation/TypingContext.h"
#include "platform/Workspace.h"
#include "transforms/TransformFlow.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

class AudioUploader;
class Defaults;
class DetailAction;
class EventSource;
class MicrophoneSelection;
class Pasteboard;
class VoiceDetectorSpare;

// What a take is made with: the application in front and what is read of it at the start.
struct TakeContext {
    // The application in front now (none when it cannot be told).
    std::function<std::optional<RunningApp>()> frontApplication;
    // The request metadata of a take into `app`, read away from the main thread; a cancel of
    // the token ends the wait with Cancelled.
    std::function<QCoro::Task<DictationMeta>(std::optional<RunningApp> app, bool formatting, CancelToken token)>
        readMeta;
    // The typing context of the focused field in `app` (its terms and the text around the caret);
    // a cancel of the token ends the wait with an empty capture.
    std::function<QCoro::Task<TypingContext>(std::optional<RunningApp> app, CancelToken token)> readContext;
    // The number of words selected in the focused field of `app` (0 when none can be read, or
    // the token was cancelled first).
    std::function<QCoro::Task<int>(std::optional<RunningApp> app, CancelToken token)> readSelectedWords;
    // A new take ends the watch for corrections of the previous one.
    std::function<void()> cancelCorrections;
};

// The microphone, the audio around a take and its streamed upload.
struct AudioLinks {
    // The system default input alone: the ladder when nothing better is known.
    static AudioRecorder::Ladder defaultLadder() { return {std::nullopt}; }

    // The microphones to try for the next take, best first.
    std::function<AudioRecorder::Ladder()> ladder;
    // The person's microphone choice and its announcements; none in tests that need none.
    std::shared_ptr<MicrophoneSelection> microphones;
    // The symbol drawn for a microphone in the menu; none: the generic one.
    MicMenu::Symbol micSymbol;
    // Other audio lowered for a take (with its safety restore), and put back.
    std::function<void(double seconds)> duck;
    std::function<void()> restoreDucking;
    // Warm voice detectors for the speech gate; none: takes run ungated.
    std::shared_ptr<VoiceDetectorSpare> voiceDetectors;
    // The streamed upload of a cursor take (`keywords` travel on its first slice); none:
    // cursor takes stream nothing while they record.
    std::function<std::shared_ptr<AudioUploader>(QStringList keywords, std::optional<DictationMeta> meta)> makeUploader;
};

// Where the pill's messages lead and what they ask of the service.
struct MessageLinks {
    // One look at the service ("api/v1/me"): true when it answered as the account answer.
    std::function<QCoro::Task<bool>()> probeService;
    // Opens where a pill message's button leads (the account settings, the desktop's sound
    // input settings...); unwired: the button does nothing.
    std::function<void(const DetailAction&)> openPlace;
    // The person asked to update now (the update message's button).
    std::function<void()> askToUpdate;
    // updating or updatePaused (a failed transform's message when the service wants a newer build).
    std::function<PillMessage()> updateMessage;
};

// The walkthrough's hold on the keys and the takes while it shows.
struct WalkthroughHooks {
    // The walkthrough's key step, while it shows: the dictate key is only being tried, so
    // its presses and releases are reported and start no take.
    std::function<bool()> testingKey;
    std::function<void(bool held)> keyHeld;
    // A walkthrough step that owns the microphone (its microphone check): while the session
    // is idle, the dictate and hands-free keys start nothing.
    std::function<bool()> testingMicrophone;
    // The walkthrough's practice step on screen (its case name): a take that would go to the
    // cursor goes to that step instead. None: takes go to the cursor.
    std::function<std::optional<QString>()> practiceStep;
    // A practice take began recording; one was thrown away before its recording was sent
    // (the step waits for a take again).
    std::function<void(const QString& step, bool handsFree)> practiceDidStart;
    std::function<void()> resetPractice;
};

struct SessionCollaborators {
    // The tap's events, the recorder, delivery and the account: required.
    std::shared_ptr<EventSource> source;
    std::unique_ptr<TakeRecorder> recorder;
    std::unique_ptr<TakeDelivery> delivery;
    std::shared_ptr<AccountGate> account;
    Pasteboard* pasteboard = nullptr;
    Defaults* defaults = nullptr;
    // The person's preferences (the keys, formatting, context and ducking a take follows): read
    // when the session starts and again after every change.
    SessionPreferences::Feed preferences;
    TakeContext context;
    AudioLinks audio;
    MessageLinks messages;
    // Proofreading and rewriting the selected text; unwired: their gestures do nothing.
    TransformFlow::Links transforms;
    WalkthroughHooks walkthrough;
    // The service's pinned release grace, when it pins one.
    ReleaseGrace::Pin gracePin;
    // A note for hang reports (key, value).
    std::function<void(const QString&, const QString&)> breadcrumb;
};

} // namespace vq
