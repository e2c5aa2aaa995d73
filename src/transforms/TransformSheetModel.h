#pragma once

#include "coach/ProofreadResult.h"
#include "core/KeptTasks.h"
#include "core/Task.h"
#include "navigation/Transform.h"
#include "service/ClientError.h"
#include "transforms/TransformResult.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// The shortcut slots are declared here only; the meta-object code sees them whole.
Q_MOC_INCLUDE("hotkeys/ShortcutSlotsModel.h")

namespace vq {

class KeyLayout;
class ShortcutSettings;
class ShortcutCapture;
class ShortcutSlotsModel;

// The try-it sheet of one transform, for as long as the sheet shows: what it explains, the
// transform's shortcuts, and the try, which sends the sheet's fixed sample (never anybody's
// selection) to the service and keeps what came back. The sheet's going ends a try still waiting:
// its answer touches nothing. Main thread.
class TransformSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the try-it sheets.")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString blurb READ blurb CONSTANT)
    Q_PROPERTY(QString sample READ sample CONSTANT)
    // The first shortcut bound to the transform; empty when none is.
    Q_PROPERTY(QString firstKey READ firstKey NOTIFY keysChanged)
    Q_PROPERTY(ShortcutSlotsModel* slots READ slots CONSTANT)
    // Why the shortcut recorder refused a key (empty when it did not).
    Q_PROPERTY(QString rejection READ rejection NOTIFY rejectionChanged)
    // The texts of the three numbered steps.
    Q_PROPERTY(QStringList steps READ steps CONSTANT)
    Q_PROPERTY(bool running READ running NOTIFY tryChanged)
    Q_PROPERTY(QString tryLabel READ tryLabel NOTIFY tryChanged)
    // "" (no outcome), "rewritten", "failed" or "clean"; `outcomeText` is the rewrite or the
    // message.
    Q_PROPERTY(QString outcome READ outcomeName NOTIFY tryChanged)
    Q_PROPERTY(QString outcomeText READ outcomeText NOTIFY tryChanged)

public:
    using Proofread = std::function<QCoro::Task<ServiceResult<ProofreadResult>>(QString text, CancelToken token)>;
    using Rewrite =
        std::function<QCoro::Task<ServiceResult<TransformResult>>(QString text, TransformKind kind, CancelToken token)>;

    struct Links {
        Proofread proofread;
        Rewrite transform;
        // The line that tells the person why a proofread or a rewrite failed.
        std::function<QString(const ClientError&)> errorMessage;
    };

    struct Outcome {
        enum class Kind {
            rewritten,
            failed,
            clean
        };
        Kind kind = Kind::clean;
        QString text; // the rewrite or the message

        bool operator==(const Outcome&) const = default;
    };

    // `settings`, `layout` and `capture` must outlive the model.
    TransformSheetModel(Transform transform, ShortcutSettings& settings, const KeyLayout& layout,
                        ShortcutCapture& capture, Links links, QObject* parent = nullptr);
    ~TransformSheetModel() override;

    // The fixed text a transform's sheet shows and sends.
    static QString sampleOf(Transform transform);

    Transform transform() const { return m_transform; }
    QString name() const { return toWire(m_transform); }
    QString title() const { return Transforms::title(m_transform); }
    QString blurb() const { return Transforms::blurb(m_transform); }
    QString sample() const { return sampleOf(m_transform); }
    QString firstKey() const;
    ShortcutSlotsModel* slots() const { return m_slots; }
    QString rejection() const;
    QStringList steps() const;
    bool running() const { return m_running; }
    QString tryLabel() const;
    const std::optional<Outcome>& outcome() const { return m_outcome; }
    QString outcomeName() const;
    QString outcomeText() const { return m_outcome ? m_outcome->text : QString(); }

    // Starts one try of the sample, unless one runs.
    Q_INVOKABLE void run();

Q_SIGNALS:
    void keysChanged();
    void rejectionChanged();
    void tryChanged();

private:
    QCoro::Task<void> attempt(CancelToken token);
    Outcome failure(const ClientError& error) const;

    const Transform m_transform;
    ShortcutSettings& m_settings;
    const KeyLayout& m_layout;
    ShortcutCapture& m_capture;
    Links m_links;
    ShortcutSlotsModel* m_slots; // a child
    bool m_running = false;
    std::optional<Outcome> m_outcome;
    CancelToken m_life;
    KeptTasks m_tasks;
};

} // namespace vq
