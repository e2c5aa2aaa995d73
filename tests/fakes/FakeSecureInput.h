#pragma once

#include "platform/SecureInput.h"

namespace vq::test {

// The keyboard held by another client while `on` is true; counts the questions.
class FakeSecureInput final : public SecureInput {
public:
    bool on = false;
    int asked = 0;

    bool isOn() override
    {
        ++asked;
        return on;
    }
};

} // namespace vq::test
