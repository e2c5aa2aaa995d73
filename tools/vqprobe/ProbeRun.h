#pragma once

#include "core/Task.h"

#include <QCoreApplication>

#include <functional>

namespace vq::probe {

// Runs `body` on the event loop until it ends and answers the exit code it gave.
inline int runToEnd(const std::function<QCoro::Task<int>()>& body)
{
    int code = 1;
    bool done = false;
    auto run = launch([&]() -> QCoro::Task<void> {
        code = co_await body();
        done = true;
        QCoreApplication::exit(code);
    });
    if (!done)
        QCoreApplication::exec();
    return code;
}

} // namespace vq::probe
