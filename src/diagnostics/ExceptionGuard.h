#pragma once

#include "core/Result.h"

#include <QString>

#include <functional>

namespace vq {

// A library exception caught by the guard, as a value: its type's name, ": " and its message
// ("(no reason)" when it has none).
struct CaughtException {
    static constexpr const char* kDomain = "com.voxquill.exception";
    static constexpr int kCode = 1;
    QString description;
};

// Runs `work` once, on the calling thread. An exception derived from std::exception that a
// library call inside raises becomes a CaughtException, so the caller can log it, fall back or try
// another way; the guard itself neither logs nor reports. A cancellation, and anything thrown that
// is not a std::exception, goes on to the caller unchanged. The one place that catches library
// exceptions wholesale.
Result<void, CaughtException> runCatchingExceptions(const std::function<void()>& work);

// A C++ type's name as written in the source ("std::runtime_error"), from its mangled form.
QString readableTypeName(const char* mangledName);

} // namespace vq
