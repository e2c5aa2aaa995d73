/*
 * Flattens the shortcut lists of each gesture into the one ordered list that GestureMatcher
 * matches against.
 */
#include "hotkeys/HotkeyBindings.h"

namespace vq {

std::vector<Gesture> HotkeyBindings::gestures() const
{
    using Kind = HotkeyEvent::Kind;
    const auto press = [](const char* name, HotkeyEvent event, const QList<Shortcut>& shortcuts) {
        return Gesture{Gesture::Kind::press, QLatin1String(name), std::move(event), shortcuts};
    };
    // A gesture with no shortcuts is still listed. Its name carries held state across a rebinding,
    // so names must stay unique and stable.
    std::vector<Gesture> list{
        Gesture{Gesture::Kind::hold, QStringLiteral("dictate"), {}, dictate},
        press("pasteAgain", HotkeyEvent::pasteRecent(1, 0), pasteAgain),
        press("handsFree", HotkeyEvent::of(Kind::handsFreeToggle), handsFree),
        press("translate", HotkeyEvent::of(Kind::translateToggle), toggleTranslate),
        press("proofread", HotkeyEvent::of(Kind::proofread), proofread),
    };
    // The map iterates in key order, so transforms follow in TransformKind order.
    for (const auto& [kind, shortcuts] : transforms)
        list.push_back(Gesture{Gesture::Kind::press, QStringLiteral("transform.") + transformKindName(kind),
                               HotkeyEvent::transform(kind), shortcuts});
    return list;
}

} // namespace vq
