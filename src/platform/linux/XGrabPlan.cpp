/*
 * Turns swallow rules into passive grabs in two stages. The rules are first merged per device and
 * detail, so overlapping ones collapse into one entry, and each entry is then written out as one
 * grab per modifier state. The result does not depend on the order of the rules.
 */
#include "platform/linux/XGrabPlan.h"

#include <algorithm>
#include <map>

namespace vq::x11 {

namespace {

constexpr quint8 kMiddleButton = 2;
constexpr quint8 kFirstFurtherButton = 8; // X 8 is the tap's button 3
constexpr qint64 kFurtherButtonOffset = 5;

// Per device and detail: nothing yet, every modifier state, or these states.
struct Wanted {
    bool any = false;
    std::set<quint16> states;
};

void want(Wanted& w, const std::optional<quint64>& modifiers, const XKeyboardMap& keyboard)
{
    // A grab for any modifiers already covers whatever a later rule could add.
    if (w.any)
        return;
    if (!modifiers) {
        w.any = true;
        // States gathered from earlier rules would only duplicate the wider grab, so an entry
        // never holds both.
        w.states.clear();
        return;
    }
    // X matches a grab's modifiers exactly, locks included, so each state is repeated for each
    // lock combination: one state with four combinations gives four grabs.
    const std::vector<quint16> locks = keyboard.lockCombinations();
    for (quint16 state : keyboard.modifierStates(*modifiers & EventFlag::shortcutModifiers))
        for (quint16 lock : locks)
            w.states.insert(state | lock);
}

} // namespace

std::optional<quint8> xButtonFor(qint64 tapButton)
{
    if (tapButton == kMiddleButton)
        return kMiddleButton;
    // Button 3 becomes X 8, and 250 becomes 255, the highest number a quint8 holds.
    if (tapButton >= 3 && tapButton + kFurtherButtonOffset <= 255)
        return quint8(tapButton + kFurtherButtonOffset);
    return std::nullopt;
}

std::optional<qint64> tapButtonFor(quint8 xButton)
{
    if (xButton == kMiddleButton)
        return kMiddleButton;
    if (xButton >= kFirstFurtherButton)
        return qint64(xButton) - kFurtherButtonOffset;
    return std::nullopt;
}

XGrabSet planGrabs(const SwallowSet& rules, const XKeyboardMap& keyboard, int buttonCount)
{
    std::map<std::pair<XGrab::Device, quint8>, Wanted> wanted;
    auto everyButton = [&](auto&& each) {
        each(kMiddleButton);
        // The counter is an int because a quint8 would wrap from 255 to 0 and never end the loop.
        for (int b = kFirstFurtherButton; b <= std::min(buttonCount, 255); ++b)
            each(quint8(b));
    };
    for (const SwallowRule& rule : rules) {
        switch (rule.kind) {
        case SwallowRule::Kind::key:
            if (const auto keycode = keyboard.keycode(rule.keyCode))
                want(wanted[{XGrab::Device::keyboard, *keycode}], rule.modifiers, keyboard);
            break;
        case SwallowRule::Kind::button:
            // A rule for a button the pointer lacks adds no entry: with a buttonCount of 9, button
            // 4 (X 9) is grabbed and button 5 (X 10) is not.
            if (const auto button = xButtonFor(rule.button); button && *button <= buttonCount)
                want(wanted[{XGrab::Device::pointer, *button}], rule.modifiers, keyboard);
            break;
        case SwallowRule::Kind::everyKey:
            for (quint8 keycode : keyboard.ordinaryKeycodes())
                want(wanted[{XGrab::Device::keyboard, keycode}], std::nullopt, keyboard);
            break;
        case SwallowRule::Kind::everyButton:
            everyButton([&](quint8 b) { want(wanted[{XGrab::Device::pointer, b}], std::nullopt, keyboard); });
            break;
        }
    }
    XGrabSet grabs;
    for (const auto& [where, w] : wanted) {
        if (w.any)
            grabs.insert({where.first, where.second, XMod::any});
        for (quint16 state : w.states)
            grabs.insert({where.first, where.second, state});
    }
    return grabs;
}

} // namespace vq::x11
