#pragma once

#include "platform/Appearance.h"

namespace vq::test {

// A desktop whose colour scheme the test sets.
class FakeAppearance final : public Appearance {
public:
    void setDesktop(Scheme scheme) { setDesktopScheme(scheme); }
};

} // namespace vq::test
