#pragma once

// Puts a piece of text at the cursor of the application in front, as a person would: on the
// clipboard, then the paste chord. Around that one keystroke it decides which application gets
// it, brings that application forward when needed, keeps a copy of the person's clipboard,
// checks whether the text arrived, and puts the clipboard back only when that is safe.
// Pastes run strictly one after another, each to its end (restore and log line included).

#include "core/Clock.h"
#include "core/Logger.h"
#include "core/Pending.h"
#include "core/Task.h"
#include "delivery/PasteKeystroke.h"
#include "delivery/PasteRoute.h"
#include "platform/ClipboardReader.h"

#include <QObject>

#include <functional>
#include <list>
#include <optional>

class QClipboard;

namespace vq {

class Accessibility;

class CursorPaster : public QObject {
public:
    struct Links {
        Workspace& workspace;
        KeyInjector& injector;
        Accessibility& accessibility;
        ClipboardReader& reader;
        QClipboard& clipboard;
        Clock& clock;
        // Another client holds the keyboard (a password prompt, a screen locker).
        std::function<bool()> secureInput = [] { return false; };
        // This process's id.
        qint64 ownPid = 0;
    };

    static constexpr qint64 kActivationWaitMs = 400;
    static constexpr qint64 kActivationPollMs = 20;
    static constexpr qint64 kActivationSettleMs = 50;
    static constexpr qint64 kBeforeKeystrokeMs = 100;

    explicit CursorPaster(Links links);
    ~CursorPaster() override;

    // Pastes `text` into `target` (none: the application in front unless it is ours). Answers as
    // soon as the outcome is known; the paste goes on up to 2.5 s more to restore the clipboard,
    // and the next paste waits for that. `origin` names the caller in the log.
    QCoro::Task<PasteRoute::Outcome> paste(QString text, std::optional<RunningApp> target, QString origin);

    // Set when a mouse button went down in our pill while it does not take key focus.
    bool ourUITouched = false;

    // For tests: the landing check's bounce hook.
    LandingCheck& landingCheck() { return m_landing; }

private:
    QCoro::Task<void> chained(Pending<bool> previous, Pending<bool> done, Pending<PasteRoute::Outcome> answer,
                              QString text, std::optional<RunningApp> target, QString origin);
    QCoro::Task<void> pasteNow(QString text, std::optional<RunningApp> target, QString origin,
                               Pending<PasteRoute::Outcome> answer);
    QCoro::Task<bool> activate(const RunningApp& app);
    bool inFront(const RunningApp& app);

    Links m;
    LandingCheck m_landing;
    Logger m_log{"CursorPaster"};
    quint64 m_changeCount = 0; // the clipboard's changes seen by this process
    Pending<bool> m_tail;
    std::list<QCoro::Task<void>> m_tasks;
    CancelToken m_token;
};

} // namespace vq
