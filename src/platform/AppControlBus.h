#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace vq {

class AppControlAdaptor;

// The running application's own control path on the session bus: programs of the same desktop
// session (assistive tools, scripted checks) ask it for what a person does at the pill. Its one
// action is the pill message's button: "com.voxquill.App1.PillMessageAction" on object
// "/com/voxquill/app" of the name "com.voxquill.app" does what clicking the shown message's
// button does, and answers that action's name ("retry"), or "" when no message offers one. Main
// thread: the handler runs on the event loop.
class AppControlBus {
public:
    enum class Error {
        none,
        noBus,
        nameTaken,
        cannotExport
    };

    struct Handlers {
        // Performs the shown message's action; answers its name, or "" when there is none.
        std::function<QString()> messageAction;
    };

    explicit AppControlBus(Handlers handlers);
    ~AppControlBus();
    AppControlBus(const AppControlBus&) = delete;
    AppControlBus& operator=(const AppControlBus&) = delete;

    // Takes the name and offers the object; the path stays closed on an error.
    Error open();
    static QString describe(Error error);

    static constexpr const char* kServiceName = "com.voxquill.app";
    static constexpr const char* kObjectPath = "/com/voxquill/app";

private:
    Handlers m_handlers;
    std::unique_ptr<AppControlAdaptor> m_adaptor;
    bool m_open = false;
};

} // namespace vq
