#pragma once

// Whether the desktop asks applications for a light or a dark look, followed live. The Linux form
// reads the XDG desktop portal's "color-scheme" setting; a desktop that states no preference, or
// has no portal, counts as light.

#include <QObject>

#include <memory>
#include <optional>

namespace vq {

class Appearance : public QObject {
    Q_OBJECT
public:
    enum class Scheme {
        light,
        dark
    };

    ~Appearance() override = default;

    // The scheme views draw in: the override when one is set, else the desktop's. Main thread.
    Scheme scheme() const { return m_override.value_or(m_desktop); }
    bool isDark() const { return scheme() == Scheme::dark; }

    // Pins the scheme whatever the desktop says (tests, the kit gallery); none follows the
    // desktop again.
    void setOverride(std::optional<Scheme> scheme);

    // The portal's value of "color-scheme": 1 asks for dark, 2 for light, 0 (no preference) and
    // anything else count as light.
    static Scheme fromPortalValue(quint32 value);

    // The process-wide reader (makeAppearance() unless a test installed another).
    static Appearance& shared();
    // The same instance, for an owner that must keep it alive (a QML singleton).
    static std::shared_ptr<Appearance> sharedPointer();

Q_SIGNALS:
    // The scheme views draw in changed.
    void changed();

protected:
    Appearance() = default;
    // Implementations report what the desktop says; emits changed() when the result differs.
    void setDesktopScheme(Scheme scheme);

private:
    void apply(Scheme desktop, std::optional<Scheme> pinned);

    Scheme m_desktop = Scheme::light;
    std::optional<Scheme> m_override;
};

// The reader of this desktop (platform/linux).
std::shared_ptr<Appearance> makeAppearance();

} // namespace vq
