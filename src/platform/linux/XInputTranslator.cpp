/*
 * Turns X key and button events into tap events and asks the sink whether to swallow each one. The
 * same press can arrive both raw and as a core event: the raw handler stores the sink's answer
 * under device, direction, detail and time, and the core handler takes that answer instead of
 * asking again. Both paths share the record of held keys, from which the events get their modifier
 * flags. A keyboard map must be set before key events come in.
 */
#include "platform/linux/XInputTranslator.h"

#include "platform/linux/XGrabPlan.h"

namespace vq::x11 {

void XInputTranslator::setKeyboard(std::shared_ptr<const XKeyboardMap> keyboard,
                                   const std::vector<quint8>& keycodesDown)
{
    // Replaces the record instead of adding to it: keycodes not listed count as up.
    m_keycodesDown.reset();
    for (quint8 keycode : keycodesDown)
        m_keycodesDown.set(keycode);
    changeKeyboard(std::move(keyboard));
}

void XInputTranslator::changeKeyboard(std::shared_ptr<const XKeyboardMap> keyboard)
{
    m_keyboard = std::move(keyboard);
    // Held keys are stored by translated code, which a new map may change, so they are rebuilt
    // from the keycodes that are physically down.
    m_held.clear();
    for (size_t keycode = 0; keycode < m_keycodesDown.size(); ++keycode)
        if (m_keycodesDown.test(keycode))
            m_held.set(m_keyboard->storedCode(quint8(keycode)), true);
}

TapEvent XInputTranslator::keyEvent(quint8 keycode, bool press, bool fromCoreStream)
{
    TapEvent e;
    e.keyCode = m_keyboard->storedCode(keycode);
    m_keycodesDown.set(keycode, press);
    // Updated before the flags are read below, so a modifier's own press or release already counts
    // in them.
    const bool wasDown = m_held.set(e.keyCode, press);
    if (isModifierKey(e.keyCode))
        e.type = TapEventType::flagsChanged;
    else
        e.type = press ? TapEventType::keyDown : TapEventType::keyUp;
    // Only a core press of a key already held is a repeat; modifiers, sent as flagsChanged, never
    // are.
    e.autorepeat = press && fromCoreStream && wasDown && e.type == TapEventType::keyDown;
    e.flags = m_held.flags();
    return e;
}

TapEvent XInputTranslator::buttonEvent(qint64 button, bool press) const
{
    TapEvent e;
    e.type = press ? TapEventType::otherMouseDown : TapEventType::otherMouseUp;
    e.button = button;
    e.flags = m_held.flags();
    return e;
}

bool XInputTranslator::ask(const TapEvent& event)
{
    try {
        return m_sink.handle(event);
    } catch (...) {
        // A device frozen by our grab must be let go whatever happened.
        return false;
    }
}

void XInputTranslator::tell(const SeenPress& press)
{
    try {
        m_sink.seen(press);
    } catch (...) {
        // Only an observer: the event goes on.
    }
}

void XInputTranslator::remember(Device device, bool press, quint8 detail, quint32 time, bool swallow)
{
    // A ring: once it is full, the oldest answer is overwritten, taken or not.
    m_remembered[m_next] = {device, press, detail, time, swallow, true};
    m_next = (m_next + 1) % m_remembered.size();
}

std::optional<bool> XInputTranslator::takeRemembered(Device device, bool press, quint8 detail, quint32 time)
{
    for (Remembered& r : m_remembered)
        if (r.live && r.device == device && r.press == press && r.detail == detail && r.time == time) {
            // An answer serves one core event only; a second identical one is put to the sink
            // afresh.
            r.live = false;
            return r.swallow;
        }
    return std::nullopt;
}

void XInputTranslator::rawKey(quint8 keycode, bool press, quint16 source, quint32 time)
{
    TapEvent e = keyEvent(keycode, press, false);
    e.synthetic = m_synthetic.count(source) > 0;
    if (e.type == TapEventType::keyDown)
        tell({true, e.keyCode});
    remember(Device::keyboard, press, keycode, time, ask(e));
}

void XInputTranslator::rawButton(quint32 physicalButton, bool press, quint16 source, quint32 time)
{
    quint32 button = physicalButton;
    // Raw events carry physical button numbers but core events carry mapped ones, so the answer
    // must be stored under the mapped number for coreButton to find it. If the map's first entry
    // is 3, physical button 1 becomes 3. An entry of 0 means the button is disabled, and the event
    // is dropped.
    if (button >= 1 && button <= m_buttonMap.size())
        button = m_buttonMap[button - 1];
    if (button == 0 || button > 255)
        return;
    // Comes before the tap button lookup so that left and right presses are reported too, though
    // the sink is never asked about them.
    if (press && !isWheelButton(quint8(button)))
        tell({false, 0});
    const auto tap = tapButtonFor(quint8(button));
    if (!tap)
        return;
    TapEvent e = buttonEvent(*tap, press);
    e.synthetic = m_synthetic.count(source) > 0;
    remember(Device::pointer, press, quint8(button), time, ask(e));
}

bool XInputTranslator::coreKey(quint8 keycode, bool press, quint32 time)
{
    // A stored answer means rawKey has already updated the held keys and told the sink. Going on
    // would report the press twice and make it look like a repeat.
    if (const auto swallow = takeRemembered(Device::keyboard, press, keycode, time))
        return *swallow;
    const TapEvent e = keyEvent(keycode, press, true);
    if (e.type == TapEventType::keyDown && !e.autorepeat)
        tell({true, e.keyCode});
    return ask(e);
}

bool XInputTranslator::coreButton(quint8 button, bool press, quint32 time)
{
    if (const auto swallow = takeRemembered(Device::pointer, press, button, time))
        return *swallow;
    if (press && !isWheelButton(button))
        tell({false, 0});
    // Other buttons pressed during our grab (left, right, the wheel) are never the sink's.
    if (const auto tap = tapButtonFor(button))
        return ask(buttonEvent(*tap, press));
    return false;
}

} // namespace vq::x11
