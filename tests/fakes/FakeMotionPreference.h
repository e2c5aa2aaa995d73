#pragma once

#include "platform/MotionPreference.h"

namespace vq::test {

// A desktop whose wish for reduced motion the test sets.
class FakeMotionPreference final : public MotionPreference {
public:
    void setDesktop(bool reduced) { setReduced(reduced); }
};

} // namespace vq::test
