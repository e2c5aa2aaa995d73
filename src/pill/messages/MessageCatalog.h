#pragma once

#include "navigation/RichDetail.h"
#include "pill/messages/PillMessage.h"

#include <QFlags>
#include <QList>
#include <QString>

#include <compare>
#include <initializer_list>
#include <optional>

namespace vq {

enum class MessageSeverity {
    error,
    notice
};

// How a message relates to the take (the current recording). The case the catalogue calls
// "continue" is continueTake here, `continue` being a keyword.
class TakeEffect {
public:
    enum class Kind {
        end,
        continueTake,
        blockStart,
        outsideTake
    };

    // The message reports how a take (or a paste of earlier text) ended; with `copyWords` the
    // take's words handed over with it go to the clipboard when the message is accepted.
    static constexpr TakeEffect end(bool copyWords) { return {Kind::end, copyWords}; }
    // Raised while recording goes on.
    static constexpr TakeEffect continueTake() { return {Kind::continueTake, false}; }
    // Raised when a take cannot start.
    static constexpr TakeEffect blockStart() { return {Kind::blockStart, false}; }
    // Belongs to an action that is not a dictation take (proofreading, transforms, paste again).
    static constexpr TakeEffect outsideTake() { return {Kind::outsideTake, false}; }

    constexpr Kind kind() const { return m_kind; }
    constexpr bool copyWords() const { return m_copyWords; }
    // Precedence between two errors: blockStart 4, end 3, continueTake 2, outsideTake 1.
    constexpr int rank() const
    {
        switch (m_kind) {
        case Kind::blockStart: return 4;
        case Kind::end: return 3;
        case Kind::continueTake: return 2;
        case Kind::outsideTake: return 1;
        }
        return 0;
    }

    friend constexpr bool operator==(const TakeEffect&, const TakeEffect&) = default;

private:
    constexpr TakeEffect(Kind kind, bool copyWords) : m_kind(kind), m_copyWords(copyWords) { }
    Kind m_kind;
    bool m_copyWords;
};

// Outside events that can clear a message.
enum class MessageSignal {
    soundDetected,
    micReconnected,
    serverUp,
    signedIn
};

// One way a message goes away.
class MessageExit {
public:
    enum class Kind {
        timeout,
        cleared,
        dismiss,
        takeEnds
    };

    // After this many seconds of display.
    static constexpr MessageExit timeout(double seconds) { return {Kind::timeout, seconds, {}}; }
    // When the signal arrives.
    static constexpr MessageExit cleared(MessageSignal s) { return {Kind::cleared, 0, s}; }
    // When the person dismisses it (the message shows a dismiss button).
    static constexpr MessageExit dismiss() { return {Kind::dismiss, 0, {}}; }
    // When the take during which it was raised ends.
    static constexpr MessageExit takeEnds() { return {Kind::takeEnds, 0, {}}; }

    constexpr Kind kind() const { return m_kind; }
    constexpr double seconds() const { return m_seconds; }
    constexpr MessageSignal signal() const { return m_signal; }

    friend constexpr bool operator==(const MessageExit&, const MessageExit&) = default;
    friend constexpr auto operator<=>(const MessageExit&, const MessageExit&) = default;

private:
    constexpr MessageExit(Kind kind, double seconds, MessageSignal s)
        : m_kind(kind), m_seconds(seconds), m_signal(s) { }
    Kind m_kind;
    double m_seconds; // 0 unless a timeout
    MessageSignal m_signal; // soundDetected unless cleared
};

// A set of exits: the order they are given in carries no meaning, and each is held once.
class MessageExits {
public:
    MessageExits(std::initializer_list<MessageExit> exits);

    bool contains(const MessageExit& exit) const { return m_exits.contains(exit); }
    bool isEmpty() const { return m_exits.isEmpty(); }
    qsizetype size() const { return m_exits.size(); }
    auto begin() const { return m_exits.begin(); }
    auto end() const { return m_exits.end(); }

    friend bool operator==(const MessageExits&, const MessageExits&) = default;

private:
    QList<MessageExit> m_exits; // sorted, no duplicates
};

// The recording controls that stay live while a message covers the recording capsule; none
// means the message replaces them. The values are those of the stored integer.
enum class MessageControl {
    mic = 1,
    translate = 2,
    leftCap = 4,
    rightCap = 8
};
Q_DECLARE_FLAGS(MessageControls, MessageControl)
Q_DECLARE_OPERATORS_FOR_FLAGS(MessageControls)

// The one action button a message may offer.
enum class MessageAction {
    retry,
    openSettings,
    signIn,
    update
};
// "retry", "openSettings", "signIn", "update".
QString messageActionName(MessageAction action);
// The key of the button's label: "pill.msgAction." and the action's name.
QString messageActionKey(MessageAction action);

// One row of the catalogue; equal only when every field is.
struct MessageDef {
    PillMessage id;
    MessageSeverity severity;
    TakeEffect takeEffect;
    MessageExits exits;
    MessageControls controls;
    std::optional<MessageAction> action;
    int lines; // 1, or 2 for a message with a second, explanatory line

    // The smallest of its timeout exits, or nothing without one.
    std::optional<double> timeout() const;
    // Whether the person can dismiss it (it then stays until dismissed or another exit).
    bool sticky() const;
    // The key of the second line of a two-line message: "pill.msgDetail." and the case name.
    std::optional<QString> detailKey() const;

    friend bool operator==(const MessageDef& a, const MessageDef& b)
    {
        return a.id == b.id && a.severity == b.severity && a.takeEffect == b.takeEffect && a.exits == b.exits &&
            a.controls == b.controls && a.action == b.action && a.lines == b.lines;
    }
};

// The constant table of the pill's messages: how serious each is, what it does to the take, how
// it goes away, and the rich detail some of them offer.
class MessageCatalog {
public:
    static const MessageDef& def(PillMessage message);
    // The detail card of a message, for the messages that have one.
    static std::optional<RichDetail> detail(PillMessage message);
    // Where a message's "open settings" button leads: the place its detail card's button of the
    // same name opens; none for a message without one.
    static std::optional<DetailAction> settingsPlace(PillMessage message);
};

} // namespace vq
