#pragma once

#include "core/PreferenceStore.h"
#include "pill/bar/BarAnchor.h"

#include <QDateTime>
#include <QObject>

namespace vq {

// The floating bar's preferences: the anchor it rests at (the account's), the time it stays hidden
// until, and whether the pointer microphone follows the pointer (the device's). Each is read from
// the store when the object is made and written back on every assignment (PreferenceStore). Main
// thread only.
class BarSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool pointerMic READ pointerMic WRITE setPointerMic NOTIFY pointerMicChanged)

public:
    explicit BarSettings(PreferenceStore& store);
    ~BarSettings() override;

    BarAnchor barAnchor() const { return m_barAnchor.value(); }
    void setBarAnchor(BarAnchor value) { m_barAnchor.assign(value); }
    const std::optional<QDateTime>& barHiddenUntil() const { return m_barHiddenUntil.value(); }
    void setBarHiddenUntil(const std::optional<QDateTime>& value) { m_barHiddenUntil.assign(value); }
    bool pointerMic() const { return m_pointerMic.value(); }
    void setPointerMic(bool value) { m_pointerMic.assign(value); }

    // Every preference here, in the order the reset goes.
    auto preferences() { return std::tie(m_barAnchor, m_barHiddenUntil, m_pointerMic); }

Q_SIGNALS:
    void barAnchorChanged(vq::BarAnchor value);
    void barHiddenUntilChanged(const std::optional<QDateTime>& value);
    void pointerMicChanged(bool value);

private:
    Preference<BarAnchor> m_barAnchor;
    Preference<std::optional<QDateTime>> m_barHiddenUntil;
    Preference<bool> m_pointerMic;
};

} // namespace vq
