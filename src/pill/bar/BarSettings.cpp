/*
 * Binds three preferences to their store keys, scopes and defaults, and turns each one's change
 * callback into the matching Qt signal.
 */
#include "pill/bar/BarSettings.h"

namespace vq {

// The defaults are a centred bar, no hide time and the pointer microphone on.
BarSettings::BarSettings(PreferenceStore& store)
    : m_barAnchor(store, {QStringLiteral("app.barAnchor"), PreferenceScope::account, BarAnchor::center},
                  [this](BarAnchor value) { Q_EMIT barAnchorChanged(value); })
    , m_barHiddenUntil(store, {QStringLiteral("app.barHiddenUntil"), PreferenceScope::device, std::nullopt},
                       [this](const std::optional<QDateTime>& value) { Q_EMIT barHiddenUntilChanged(value); })
    , m_pointerMic(store, {QStringLiteral("app.pointerMic"), PreferenceScope::device, true},
                   [this](bool value) { Q_EMIT pointerMicChanged(value); })
{ }

BarSettings::~BarSettings() = default;

} // namespace vq
