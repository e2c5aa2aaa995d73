/*
 * Runs caller-supplied work and turns a std::exception into a value whose text starts with the
 * demangled type name.
 */
#include "diagnostics/ExceptionGuard.h"

#include "core/Task.h"

#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <typeinfo>

namespace vq {

QString readableTypeName(const char* mangledName)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(mangledName, nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && readable ? readable : mangledName);
    // __cxa_demangle allocates its result with malloc; free also accepts the null of a failed
    // demangling.
    std::free(readable);
    return name;
}

Result<void, CaughtException> runCatchingExceptions(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Cancelled&) {
        // Caught ahead of the general clause, so a cancellation does not turn into an ordinary
        // failure value.
        throw;
    } catch (const std::exception& e) {
        const QString what = QString::fromUtf8(e.what());
        return CaughtException{readableTypeName(typeid(e).name()) + QStringLiteral(": ") +
                               (what.isEmpty() ? QStringLiteral("(no reason)") : what)};
    }
    return {};
}

} // namespace vq
