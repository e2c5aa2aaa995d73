/*
 * Types one chord in a coroutine: it readies the key sender, finds the key, waits a limited time
 * for held modifiers to come up, then hands over all strokes in one batch. The last modifier
 * reading decides which keys that batch lifts first. Each error before the batch returns without
 * calling send.
 */
#include "platform/linux/ChordTyping.h"

#include "platform/KeyCodes.h"

#include <algorithm>

namespace vq::x11 {

std::vector<quint16> modifierKeys(quint8 modifiers)
{
    std::vector<quint16> keys;
    if (modifiers & KeyInjector::control)
        keys.push_back(KeyCode::leftControl);
    if (modifiers & KeyInjector::shift)
        keys.push_back(KeyCode::leftShift);
    if (modifiers & KeyInjector::alt)
        keys.push_back(KeyCode::leftOption);
    if (modifiers & KeyInjector::super)
        keys.push_back(KeyCode::leftCommand);
    return keys;
}

QCoro::Task<Result<KeyInjector::Typed, KeyInjector::Error>>
typeChord(SyntheticKeys& keys, KeyInjector::Chord chord, CancelToken token, Clock& clock, InjectionWindow& window)
{
    using Error = KeyInjector::Error;
    if (const auto ready = keys.prepare(); !ready)
        co_return ready.error();
    const std::optional<quint16> key = chord.key ? chord.key : keys.keyFor(chord.character);
    if (!key)
        co_return Error::noSuchKey;
    std::optional<QList<quint16>> held = keys.modifiersDown();
    if (!held)
        co_return Error::noDisplay;
    KeyInjector::Typed typed;
    typed.heldModifiers = *held;

    // The person usually lets go within moments of the gesture that asked for the chord.
    const qint64 deadline = clock.monotonicMs() + KeyInjector::kModifierWaitMs;
    while (!held->isEmpty() && clock.monotonicMs() < deadline) {
        // The sleep is capped by the time left, so a poll interval longer than the remainder
        // doesn't stretch the wait.
        co_await vq::sleep(std::min(KeyInjector::kModifierPollMs, deadline - clock.monotonicMs()), token, clock);
        token.throwIfCancelled();
        held = keys.modifiersDown();
        if (!held)
            co_return Error::noDisplay;
    }
    // Only keys still down when the wait ended; empty if the person let go in time.
    typed.releasedModifiers = *held;

    std::vector<SyntheticKeys::Stroke> strokes;
    for (quint16 code : *held)
        strokes.push_back({code, false});
    const std::vector<quint16> modifiers = modifierKeys(chord.modifiers);
    for (quint16 code : modifiers)
        strokes.push_back({code, true});
    strokes.push_back({*key, true});
    strokes.push_back({*key, false});
    // Modifiers come up in reverse: control and shift give control down, shift down, key down, key
    // up, shift up, control up.
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        strokes.push_back({*it, false});

    // Opened after the waiting, so the window spans just the send.
    InjectionWindow::Scope ours(window);
    if (const auto sent = keys.send(strokes); !sent)
        co_return sent.error();
    co_return typed;
}

} // namespace vq::x11
