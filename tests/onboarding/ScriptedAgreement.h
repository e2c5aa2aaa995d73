#pragma once

#include "core/Task.h"

#include <QCoreApplication>

namespace vq::test {

// The consent step's agreement as a test scripts it: each call counts, waits until the test sets
// `answer`, and answers `agreed`. An agreement still on its way ends with the script.
struct ScriptedAgreement {
    ~ScriptedAgreement()
    {
        if (!answer.isSet())
            answer.set();
        QCoreApplication::processEvents();
    }
    QCoro::Task<bool> agree()
    {
        ++calls;
        co_await answer.wait();
        co_return agreed;
    }

    int calls = 0;
    bool agreed = false;
    AsyncEvent answer;
};

} // namespace vq::test
