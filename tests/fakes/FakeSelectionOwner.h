#pragma once

#include "platform/SelectionOwner.h"

namespace vq::test {

// The primary selection's owner, as a test sets it (none: nobody owns it).
class FakeSelectionOwner final : public SelectionOwner {
public:
    std::optional<qint64> primaryOwner;
    std::optional<qint64> primaryOwnerProcess() override { return primaryOwner; }
};

} // namespace vq::test
