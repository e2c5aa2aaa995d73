#pragma once

// Proofreading and rewriting the selected text, for the dictation session: from a shortcut (or
// another application's request, or a retry) to the selection read, the service's answer, and
// one outcome on the pill: findings, the all-clear, a rewrite written back over the selection, the
// rewrite on the clipboard with a message, or a message. At most one runs at a time, and only
// while the session is idle. The actions on proofreading findings (stepping through them with
// the arrows, replacing the selection with the correction, copying it) live here too.
//
// Main thread only. Owned by the session; its tasks end with the session's life token.

#include "coach/CoachRequests.h"
#include "coach/ProofreadResult.h"
#include "coach/findings/ProTip.h"
#include "coach/findings/TipEvent.h"
#include "core/KeptTasks.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "navigation/TransformKind.h"
#include "pill/SessionPhase.h"
#include "pill/messages/PillMessage.h"
#include "service/ClientError.h"
#include "transforms/SelectionReader.h"
#include "transforms/TransformResult.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

class Pasteboard;
class PillState;

class TransformFlow {
public:
    // What the flow asks of the session.
    class Host {
    public:
        virtual ~Host() = default;
        virtual SessionPhase phase() const = 0;
        virtual bool raiseMessage(PillMessage message, std::optional<QString> argument,
                                  std::function<void()> retry) = 0;
        virtual PillState& pillState() = 0;
        // updating or updatePaused.
        virtual PillMessage updateMessage() const = 0;
        // The pro tips learn that a transform was used.
        virtual void emitTip(const TipEvent& event) = 0;
    };

    using Proofread = std::function<QCoro::Task<ServiceResult<ProofreadResult>>(QString text, CancelToken token)>;
    using Rewrite =
        std::function<QCoro::Task<ServiceResult<TransformResult>>(QString text, TransformKind kind, CancelToken token)>;

    struct Links {
        std::shared_ptr<SelectionReader> selection;
        Proofread proofread;
        Rewrite transform;
        Pasteboard* pasteboard = nullptr;
        // The coaching engine's display: its indicator while the service works, the findings as a
        // proofread card, the all-clear. None: nothing shows.
        std::shared_ptr<CoachPresentation> coach;
    };

    // Trimmed texts are sent within these bounds: at least 2 characters, at most 6000 UTF-16 units.
    static constexpr qsizetype kMinCharacters = 2;
    static constexpr qsizetype kMaxUnits = 6000;

    TransformFlow(Host& host, Links links, CancelToken life);
    ~TransformFlow();

    // Whether the flow has what it needs (a selection reader and the service calls).
    bool isWired() const { return m.selection && m.proofread && m.transform; }

    // A gesture: proofread, or rewrite, the selection of the application in front. Does nothing
    // unless the session is idle and no transform runs.
    void beginProofread();
    void beginTransform(TransformKind kind);
    // Another application handed `text` over: the same flow on that text, with the element and
    // application in front now for the write-back.
    void beginProofread(const QString& text);
    void beginTransform(TransformKind kind, const QString& text);

    bool isRunning() const { return m_running.has_value(); }
    // The person dismissed the coaching status or the findings: a running transform ends without
    // a trace, and the findings' selection is forgotten.
    void dismiss();

    // The arrows step through the findings on the pill (-1 up, +1 down).
    void navigateFindings(int step);
    // The correction on offer goes over the findings' selection (or onto the clipboard).
    void replaceSelection();
    // `text` goes onto the clipboard; with `notify`, the offer is withdrawn with a notice.
    void copyCorrection(const QString& text, bool notify);

    const std::optional<SelectionReader::Selection>& target() const { return m_target; }

    // The pill message and its argument for a failed proofread or rewrite.
    static std::pair<PillMessage, std::optional<QString>> pillMessageFor(const ClientError& error,
                                                                         PillMessage updateMessage);
    // One line for a failed proofread or rewrite outside the pill.
    static QString errorMessageFor(const ClientError& error);
    // `replacement` inside the white space that surrounds `selected`.
    static QString withSurroundings(const QString& selected, const QString& replacement);

private:
    using Work = std::function<QCoro::Task<void>(CancelToken token)>;

    bool mayStart() const;
    void start(std::optional<TipTransform> used, Work work);
    QCoro::Task<void> readThen(std::function<QCoro::Task<void>(SelectionReader::Selection, CancelToken)> then,
                               bool proofreading, CancelToken token);
    QCoro::Task<void> aroundThen(QString text,
                                 std::function<QCoro::Task<void>(SelectionReader::Selection, CancelToken)> then,
                                 CancelToken token);
    QCoro::Task<void> runProofread(SelectionReader::Selection selection, CancelToken token);
    QCoro::Task<void> runTransform(TransformKind kind, SelectionReader::Selection selection, CancelToken token);
    QCoro::Task<void> writeCorrection(SelectionReader::Selection target, QString correction);
    // Clears the running mark and the indicator: before every outcome but a cancellation.
    void finish();
    // Too short or too long: the message; true when the text may be sent.
    bool checkLength(const QString& trimmed, PillMessage selectText);
    void failed(const ClientError& error, const char* line, Work retry);
    void retry(Work work);

    Host& m_host;
    Links m;
    CancelToken m_life;
    Logger m_log{QStringLiteral("DictationSession")};
    std::optional<CancelToken> m_running;
    std::optional<SelectionReader::Selection> m_target;
    KeptTasks m_tasks;
};

} // namespace vq
