#pragma once

#include <QCoro/QCoroTask>

namespace vq {

// Placeholder until the personal dictionary is built: the refresh loads nothing yet.
class TermStore {
public:
    static TermStore& shared();

    QCoro::Task<void> refresh() { co_return; }
};

} // namespace vq
