#pragma once

#include <QDateTime>

namespace vq {

// Whether the resting bar is on screen: hidden by the person until a moment, shown, or kept away
// while the front application is in full screen.
class BarPresence {
public:
    enum class Kind {
        hidden,
        resident,
        fullScreen
    };

    static BarPresence hidden(const QDateTime& until) { return {Kind::hidden, until}; }
    static BarPresence resident() { return {Kind::resident, {}}; }
    static BarPresence fullScreen() { return {Kind::fullScreen, {}}; }

    Kind kind() const { return m_kind; }
    // The end of a hide; invalid for the other kinds.
    const QDateTime& until() const { return m_until; }

    // The bar (and whatever hangs on it, such as dragging it) exists only while resident; an
    // expired hide still shows no chrome until the panel turns it into `resident`.
    bool showsChrome() const { return m_kind == Kind::resident; }

    friend bool operator==(const BarPresence& a, const BarPresence& b)
    {
        return a.m_kind == b.m_kind && (a.m_kind != Kind::hidden || a.m_until == b.m_until);
    }

private:
    BarPresence(Kind kind, QDateTime until) : m_kind(kind), m_until(std::move(until)) { }
    Kind m_kind;
    QDateTime m_until;
};

} // namespace vq
