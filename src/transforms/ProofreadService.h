#pragma once

#include "core/Logger.h"
#include "navigation/TransformKind.h"
#include "platform/TextServices.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

class TransformFlow;

// The provider of the four text transforms that other applications reach (the session bus's
// com.voxquill.Services1, a launcher's desktop actions through `voxquill --transform`): it checks
// that there is text and hands it, untrimmed, to the dictation session's transform flow, which
// shows the outcome on the pill as for a shortcut. A blank text is answered with the no-text error;
// everything after the hand-over is the flow's.
class ProofreadService : public QObject {
    Q_OBJECT
public:
    // Where the text goes: the session's entries for handed-over text.
    struct Entries {
        std::function<void(const QString& text)> proofread;
        std::function<void(TransformKind kind, const QString& text)> transform;
    };

    // Hands the text to `flow` (the session's transform flow, which outlives the service).
    ProofreadService(Logger logger, TransformFlow& flow, QObject* parent = nullptr);
    ProofreadService(Logger logger, Entries entries, std::unique_ptr<TextServices> bus, QObject* parent = nullptr);
    ~ProofreadService() override;

    // Publishes the four methods; call before the session starts.
    void registerProvider();

    // One request; none when it was taken, else the no-text error's text.
    std::optional<QString> handle(TextServices::Method method, const QString& text);

private:
    Logger m_log;
    Entries m_entries;
    std::unique_ptr<TextServices> m_bus;
};

} // namespace vq
