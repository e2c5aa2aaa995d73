#pragma once

// The events of the tap's two streams, turned into the sink's events. Raw XInput2 events come for
// every key and button whatever has the focus, except while one of our own grabs is active; then
// the keys and buttons of the grabbed device come as core events instead. The press that activates
// a grab comes both ways (raw first, with the same detail and server time): the sink sees it once,
// and its answer is kept for the core copy, whose answer decides the grab's fate. Raw events never
// repeat, so a raw press is always fresh; a core press of a key already down is a repeat.
//
// Holds the keys down (seeded from the keymap) for the modifier flags. No X requests: the caller
// reads the events and acts on the answers. One thread.

#include "platform/EventSource.h"
#include "platform/linux/HeldKeys.h"
#include "platform/linux/XKeyboardMap.h"

#include <QtGlobal>

#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace vq::x11 {

class XInputTranslator {
public:
    explicit XInputTranslator(EventSink& sink) : m_sink(sink) { }

    // A keymap, with the keycodes down at that moment (they count as held).
    void setKeyboard(std::shared_ptr<const XKeyboardMap> keyboard, const std::vector<quint8>& keycodesDown);
    // A new keymap in the middle of the stream: the keys down stay those the stream said, read
    // with the new map (the server's state is ahead of the events still to be read).
    void changeKeyboard(std::shared_ptr<const XKeyboardMap> keyboard);
    const XKeyboardMap& keyboard() const { return *m_keyboard; }
    // The pointer's button map: the logical button of each physical button (raw events carry the
    // physical one).
    void setButtonMap(std::vector<quint8> map) { m_buttonMap = std::move(map); }
    int buttonCount() const { return int(m_buttonMap.size()); }
    // The devices whose events are synthetic (the XTest devices).
    void setSyntheticDevices(std::set<quint16> devices) { m_synthetic = std::move(devices); }

    // A raw event, from device `source` at server time `time`.
    void rawKey(quint8 keycode, bool press, quint16 source, quint32 time);
    void rawButton(quint32 physicalButton, bool press, quint16 source, quint32 time);
    // A core event of one of our active grabs; answers whether it is swallowed (else replayed).
    bool coreKey(quint8 keycode, bool press, quint32 time);
    bool coreButton(quint8 button, bool press, quint32 time);

private:
    enum class Device : quint8 {
        keyboard,
        pointer
    };
    TapEvent keyEvent(quint8 keycode, bool press, bool fromCoreStream);
    TapEvent buttonEvent(qint64 button, bool press) const;
    bool ask(const TapEvent& event);
    void tell(const SeenPress& press);
    void remember(Device device, bool press, quint8 detail, quint32 time, bool swallow);
    std::optional<bool> takeRemembered(Device device, bool press, quint8 detail, quint32 time);

    struct Remembered {
        Device device = Device::keyboard;
        bool press = false;
        quint8 detail = 0;
        quint32 time = 0;
        bool swallow = false;
        bool live = false;
    };

    EventSink& m_sink;
    std::shared_ptr<const XKeyboardMap> m_keyboard = std::make_shared<XKeyboardMap>();
    std::vector<quint8> m_buttonMap;
    std::set<quint16> m_synthetic;
    HeldKeys m_held; // stored codes, for the flags
    std::bitset<256> m_keycodesDown; // the same keys as X keycodes, which survive a new keymap
    std::array<Remembered, 16> m_remembered{};
    size_t m_next = 0;
};

} // namespace vq::x11
