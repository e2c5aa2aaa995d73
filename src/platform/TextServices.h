#pragma once

// The transforms of selected text as other applications reach them: four methods of an object on
// the session bus (name com.voxquill.app, object /com/voxquill/Services, interface
// com.voxquill.Services1: Proofread, Polish, Prompt and Nativize, each taking the text), and the
// caller's side of the same call for `voxquill --transform`. Only processes of the person's own
// user are served: the bus daemon tells the caller's user, which the caller cannot forge.

#include "core/Result.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

class TextServices {
public:
    enum class Method {
        proofread,
        polish,
        prompt,
        nativize
    };

    // Answers a request: none when it was taken, else the text of the "no text" error the caller
    // gets back.
    using Handler = std::function<std::optional<QString>(Method method, const QString& text)>;

    static constexpr const char* kBusName = "com.voxquill.app";
    static constexpr const char* kObjectPath = "/com/voxquill/Services";
    static constexpr const char* kInterface = "com.voxquill.Services1";
    static constexpr const char* kNoTextError = "com.voxquill.Services1.Error.NoText";

    virtual ~TextServices() = default;

    // Serves the four methods through `handler` (main thread) until the instance goes; false
    // when the bus or the name cannot be had.
    virtual bool publish(Handler handler) = 0;
    // How many calls were refused for coming from another user.
    virtual int refusedCalls() const = 0;

    // Calls `method` of the running application with `text`: nothing on success, else the error's
    // message. Waits at most a few seconds.
    static Result<void, QString> request(Method method, const QString& text);
    // The method's name on the bus ("Polish").
    static QString methodName(Method method);
};

// The session-bus object of this desktop (platform/linux). `ownUid`: the user served (this
// process's user unless a test names another).
std::unique_ptr<TextServices> makeTextServices(std::optional<uint> ownUid = std::nullopt);

} // namespace vq
