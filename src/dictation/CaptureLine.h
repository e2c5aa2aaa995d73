#pragma once

#include "audio/RecorderError.h"
#include "core/Result.h"
#include "core/Task.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace vq {

// How a take is started and where its text goes.
enum class TakeTrigger {
    hold,
    handsFree
};
enum class TakeDestination {
    cursor,
    composer,
    practice
};

// Opens the microphone one take at a time, in the order the takes asked, and never before the
// previous take's recorder stop has finished. Every take gets a ticket; a take that gave up
// meanwhile has the capture opened for it closed again at once. Main thread only.
class CaptureLine {
public:
    using Close = std::function<void()>;
    using After = std::function<QCoro::Task<void>()>;
    using Start = std::function<QCoro::Task<std::optional<RecorderError>>()>;

    // `closeCapture` abandons an opened capture (the recorder's cancel).
    explicit CaptureLine(Close closeCapture);

    int issueTicket();
    // Waits for the open before it, then `after` (when given), then runs `start`. True when the
    // capture is open for the ticket, false when it was closed again because the ticket was
    // withdrawn meanwhile; the error of a failed start (the ticket then stays live for the
    // caller to withdraw, and later opens still run). A cancel of `token` ends the wait for the
    // open before it as a failed start (the caller looks at its token).
    QCoro::Task<Result<bool, RecorderError>> open(int ticket, After after, Start start, CancelToken token = {});
    // The take gave up: closes a capture already opened for it. Harmless twice.
    void withdraw(int ticket);
    // The take owns its open capture from now on: forgotten without closing anything.
    void takeOver(int ticket);

    bool isLive(int ticket) const { return m_state->live.contains(ticket); }
    bool isOpened(int ticket) const { return m_state->opened.contains(ticket); }

private:
    struct Open;
    // Shared with the open tasks, which may outlive a turn of the owner.
    struct State {
        Close closeCapture;
        int lastTicket = 0;
        std::set<int> live;
        std::set<int> opened;
        std::shared_ptr<Open> tail; // the most recent open
    };
    static QCoro::Task<Result<bool, RecorderError>> run(std::shared_ptr<State> state, std::shared_ptr<Open> previous,
                                                        std::shared_ptr<Open> mine, int ticket, After after,
                                                        Start start, CancelToken token);
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace vq
