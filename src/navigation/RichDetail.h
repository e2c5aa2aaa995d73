#pragma once

// What a message's detail card shows and where its buttons lead: a value the coach's tips, the
// session's messages and the pill's cards share.

#include <QList>
#include <QString>

#include <optional>

namespace vq {

// Where a detail card's button leads.
enum class DetailPlace {
    spokenLanguages,
    shortcuts,
    microphone,
    systemMicrophonePrivacy,
    account
};

// What a detail card's button does: open a place, retry, or sign in.
class DetailAction {
public:
    enum class Kind {
        open,
        retry,
        signIn
    };

    static constexpr DetailAction open(DetailPlace place) { return {Kind::open, place}; }
    static constexpr DetailAction retry() { return {Kind::retry, DetailPlace::spokenLanguages}; }
    static constexpr DetailAction signIn() { return {Kind::signIn, DetailPlace::spokenLanguages}; }

    constexpr Kind kind() const { return m_kind; }
    // The place of an `open` action.
    constexpr DetailPlace place() const { return m_place; }

    friend constexpr bool operator==(const DetailAction&, const DetailAction&) = default;

private:
    constexpr DetailAction(Kind kind, DetailPlace place) : m_kind(kind), m_place(place) { }
    Kind m_kind;
    DetailPlace m_place; // the same for every action but `open`, so equality holds by kind
};

// An inline control a detail card may carry.
enum class DetailControl {
    microphonePicker
};

struct DetailButton {
    QString titleKey;
    DetailAction action;

    friend bool operator==(const DetailButton&, const DetailButton&) = default;
};

// A message's rich detail: icon, optional title, body, optional control and buttons (in order).
// Texts are keys; the card looks them up.
struct RichDetail {
    std::optional<QString> symbol;
    std::optional<QString> titleKey;
    QString bodyKey;
    std::optional<DetailControl> control;
    QList<DetailButton> buttons;

    friend bool operator==(const RichDetail&, const RichDetail&) = default;
};

} // namespace vq
