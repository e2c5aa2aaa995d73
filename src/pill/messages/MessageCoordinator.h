#pragma once

#include "pill/messages/MessageCatalog.h"

#include <QString>

#include <optional>

namespace vq {

// Decides which one message the pill shows: holds the active message, applies precedence when
// another is raised, and drops the active one when a signal or the end of the take meets one of
// its exits. No timers of its own: the owner runs the message clock (hold, expire) and projects
// the active message onto the pill after every change. Main thread only.
class MessageCoordinator {
public:
    struct Active {
        MessageDef def;
        double raisedAt; // system uptime in seconds
        std::optional<QString> argument; // the value for the text's "%@", kept to rebuild the text

        friend bool operator==(const Active&, const Active&) = default;
    };

    const std::optional<Active>& active() const { return m_active; }

    // True when `message` became the active one. A notice never hides an error; between two
    // errors the higher take-effect rank wins and an equal rank replaces.
    bool raise(PillMessage message, std::optional<QString> argument, double now);
    // Clears the active message when one of its exits is cleared(signal).
    void signal(MessageSignal signal);
    // Clears the active message when one of its exits is takeEnds.
    void takeEnded();

    // What the owner does besides: clearing it outright (retry, the surface taken from it), the
    // person's dismiss (only a sticky message goes), and the message clock.
    void clear() { m_active.reset(); }
    // True when a sticky active message was dismissed.
    bool dismiss();
    // Restarts the active message's time-out at `now` (the clock stands still while its detail
    // card or the microphone menu is open).
    void hold(double now);
    // Clears the active message once its time-out has run out at `now`; true when it did.
    bool expire(double now);

    friend bool operator==(const MessageCoordinator&, const MessageCoordinator&) = default;

private:
    std::optional<Active> m_active;
};

} // namespace vq
