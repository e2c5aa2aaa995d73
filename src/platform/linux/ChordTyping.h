#pragma once

// Typing one chord with synthetic keys: wait for the modifiers the person still holds to be
// released (else release them), then the chord, inside the injection window. The keys themselves
// are behind SyntheticKeys, so the waiting runs on any clock.

#include "core/Clock.h"
#include "core/Result.h"
#include "core/Task.h"
#include "platform/EventSource.h"
#include "platform/KeyInjector.h"

#include <QList>

#include <optional>
#include <utility>
#include <vector>

namespace vq::x11 {

class SyntheticKeys {
public:
    // A key (stored key code) going down (true) or up (false).
    using Stroke = std::pair<quint16, bool>;

    virtual ~SyntheticKeys() = default;
    // Gets ready to type: succeeds when keys can be sent now.
    virtual Result<void, KeyInjector::Error> prepare() = 0;
    // The modifier keys down now (stored key codes); nothing when they cannot be read.
    virtual std::optional<QList<quint16>> modifiersDown() = 0;
    // The key that types `character` with no modifier, in the active layout first.
    virtual std::optional<quint16> keyFor(char32_t character) = 0;
    // Sends the strokes in order and waits until the display has them.
    virtual Result<void, KeyInjector::Error> send(const std::vector<Stroke>& strokes) = 0;
};

// The keys a chord's modifiers are typed with: the left one of each pair.
std::vector<quint16> modifierKeys(quint8 modifiers);

QCoro::Task<Result<KeyInjector::Typed, KeyInjector::Error>>
typeChord(SyntheticKeys& keys, KeyInjector::Chord chord, CancelToken token, Clock& clock = Clock::shared(),
          InjectionWindow& window = InjectionWindow::shared());

} // namespace vq::x11
