#pragma once

#include <QList>

#include <map>

namespace vq {

class Logger;
class OverlayWindow;

// Who wants a pointer shape: the panel's pointer polling, or a view the pointer hovers.
enum class CursorSource {
    pointer,
    hover
};

enum class CursorIntent {
    none,
    hand,
    iBeam
};

// One step of applying the ledger, in the order they come.
struct CursorEffect {
    enum class Kind {
        set,
        switchOn,
        giveBack,
        switchOff
    };
    Kind kind = Kind::set;
    CursorIntent intent = CursorIntent::none; // for set

    static CursorEffect set(CursorIntent intent) { return {Kind::set, intent}; }
    static CursorEffect switchOn() { return {Kind::switchOn, CursorIntent::none}; }
    static CursorEffect giveBack() { return {Kind::giveBack, CursorIntent::none}; }
    static CursorEffect switchOff() { return {Kind::switchOff, CursorIntent::none}; }
    bool operator==(const CursorEffect&) const = default;
};

// The pointer shapes the application wants, by source, and whether it holds the pointer's shape
// now. A hover intent wins over the pointer's. Plain value code.
struct CursorLedger {
    std::map<CursorSource, CursorIntent> intents;
    bool taken = false;

    // Turns the intents into the effects that bring the pointer in line: a ledger that takes the
    // shape switches on first, then sets it (again at every settle); one that lets go gives the
    // arrow back and switches off.
    QList<CursorEffect> settle();
    // Sets every source's intent to none.
    void clear() { intents.clear(); }

    // Carries `effects` out on `window`, in order.
    static void run(const QList<CursorEffect>& effects, OverlayWindow& window, const Logger& log);
};

} // namespace vq
