#pragma once

// Puts a piece of text at the cursor of the application in front, as a person would: on the
// clipboard (and the primary selection, for a terminal that pastes that), then the paste chord. Around that one
// keystroke it decides which application gets it, brings that application forward when needed, keeps a copy of the
// person's clipboard, checks whether the text arrived, and puts the clipboard back only when that is safe. Pastes run
// strictly one after another, each to its end (restore and log line included).

#include "core/Clock.h"
#include "core/Logger.h"
#include "core/Pending.h"
#include "core/Task.h"
#include "delivery/PasteKeystroke.h"
#include "delivery/paste/PasteRoute.h"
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
        // Another client holds the keyboard (a password prompt, a screen locker); none: nobody does.
        std::function<bool()> secureInput;
        // This process's id.
        qint64 ownPid = 0;
    };

    static constexpr qint64 kActivationWaitMs = 400;
    static constexpr qint64 kActivationPollMs = 20;
    static constexpr qint64 kActivationSettleMs = 50;
    static constexpr qint64 kBeforeKeystrokeMs = 100;

    explicit CursorPaster(Links links);
    // A paste still running stops at its next wait without touching the paster; its caller gets
    // copiedOnly(noTarget) unless the outcome was known. Owners await close() first.
    ~CursorPaster() override;

    // Waits until every paste asked for so far has ended, its restore and log line included.
    QCoro::Task<void> settled();
    // Stops the pastes under way (each at its next wait; the text stays where it got to) and
    // waits until every one has ended. Later calls of paste() end at once as copied only.
    QCoro::Task<void> close();

    // Pastes `text` into `target` (none: the application in front unless it is ours). Answers as
    // soon as the outcome is known; the paste goes on up to 2.5 s more to restore the clipboard,
    // and the next paste waits for that. `origin` names the caller in the log. A cancel of
    // `token` (or the paster's end) ends the wait at once as copied only; the paste goes on.
    // `written` is called once the words are on the clipboard, before the chord's wait.
    QCoro::Task<PasteRoute::Outcome> paste(QString text, std::optional<RunningApp> target, QString origin,
                                           CancelToken token = {}, std::function<void()> written = {});
    // Several pieces at once (recent takes pasted again, oldest first): one per line, or, into a
    // terminal, one after another with a space between them, so that no line break runs a command.
    QCoro::Task<PasteRoute::Outcome> paste(QStringList pieces, std::optional<RunningApp> target, QString origin,
                                           CancelToken token = {});

    // Set when a mouse button went down in our pill while it does not take key focus.
    bool ourUITouched = false;

    // For tests: the landing check's bounce hook.
    LandingCheck& landingCheck() { return m_landing; }

private:
    // The text of one paste: a piece alone, or several joined as `paste(QStringList...)` says.
    struct Text {
        QStringList pieces;
        std::function<void()> written;
    };
    QCoro::Task<PasteRoute::Outcome> start(Text text, std::optional<RunningApp> target, QString origin,
                                           CancelToken token);
    // Every paste task holds a copy of the life token and touches the paster only while it is
    // not cancelled: after each wait it looks at its copy first.
    QCoro::Task<void> chained(Pending<bool> previous, Pending<bool> done, Pending<PasteRoute::Outcome> answer,
                              Text text, std::optional<RunningApp> target, QString origin, CancelToken life);
    QCoro::Task<void> pasteNow(Text text, std::optional<RunningApp> target, QString origin,
                               Pending<PasteRoute::Outcome> answer, CancelToken life);
    QCoro::Task<bool> activate(const RunningApp& app, CancelToken life);
    bool inFront(const RunningApp& app);

    Links m;
    LandingCheck m_landing;
    Logger m_log{"CursorPaster"};
    quint64 m_changeCount = 0; // the clipboard's changes seen by this process
    quint64 m_selectionChangeCount = 0; // and the primary selection's
    Pending<bool> m_tail;
    std::list<QCoro::Task<void>> m_tasks;
    CancelToken m_token;
};

} // namespace vq
