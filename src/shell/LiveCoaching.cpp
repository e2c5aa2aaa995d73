/*
 * Connects the shared tip presentation to a dictation session, the pill's panel and the
 * application's services. attach() wraps the panel in a window adapter, gathers callbacks that
 * read the session and the settings when called, and hands both to the presentation; detach() ends
 * that connection. The adapter belongs to the caller while the links carry a plain pointer to it,
 * so the caller has to keep the returned window for as long as the presentation uses it.
 */
#include "shell/LiveCoaching.h"

#include "coach/CoachApi.h"
#include "coach/CoachSettings.h"
#include "core/Shared.h"
#include "dictation/DictationSession.h"
#include "dictation/SessionMessages.h"
#include "dictation/Take.h"
#include "history/HistoryStore.h"
#include "home/GetStarted.h"
#include "pill/PillPanel.h"
#include "pill/bar/BarResidency.h"
#include "service/ServerClient.h"
#include "transforms/TransformFlow.h"
#include "window/MainWindowController.h"
#include "window/MainWindowModel.h"

#include <QPointer>

namespace vq {

namespace {

// Forwards to the panel through a guarded pointer: once the panel is destroyed the forwarding
// calls do nothing and isAcceptingKeys() answers false. The residency is a plain reference and has
// to outlive this object.
class PanelWindow final : public PillWindow {
public:
    PanelWindow(PillPanel& panel, const BarResidency& residency) : m_panel(&panel), m_residency(residency) { }

    void show() override
    {
        if (m_panel)
            m_panel->show();
    }
    void hide() override
    {
        if (m_panel)
            m_panel->hide();
    }
    void fadeOut(double seconds) override
    {
        if (m_panel)
            m_panel->fadeOut(seconds);
    }
    BarPresence presence() const override { return m_residency.presence(); }
    void beginTyping() override
    {
        if (m_panel)
            m_panel->beginTyping();
    }
    void endTyping() override
    {
        if (m_panel)
            m_panel->stopTyping();
    }
    bool isAcceptingKeys() const override { return m_panel && m_panel->isAcceptingKeys(); }

private:
    QPointer<PillPanel> m_panel;
    const BarResidency& m_residency;
};

} // namespace

std::shared_ptr<TipPresentation> LiveCoaching::presentation() { return Shared<TipPresentation>::pointer(); }

std::unique_ptr<PillWindow> LiveCoaching::attach(DictationSession& session, PillPanel& panel,
                                                 const BarResidency& residency, const CoachSettings& coach,
                                                 ProTipPort* proTips)
{
    auto window = std::make_unique<PanelWindow>(panel, residency);
    // The guarded pointer lets the three session callbacks below run after the session is gone;
    // each then answers false.
    const QPointer<DictationSession> live(&session);
    TipPresentation::Links links;
    links.pill = &session.pill();
    links.window = window.get();
    links.proTips = proTips;
    // A running transform counts as busy even while the session's phase is idle.
    links.sessionIdle = [live] {
        return live && live->phase() == SessionPhase::idle && !live->transforms().isRunning();
    };
    links.practising = [live] {
        return live && live->current() && live->current()->destination == TakeDestination::practice;
    };
    links.messageActive = [live] { return live && live->sessionMessages().coordinator().active().has_value(); };
    links.display = [&coach] { return coach.coachDisplay(); };
    links.dwell = [&coach] { return coach.coachDwell(); };
    links.ask = [](QString question, CoachTip tip, QString utterance, QList<CoachChatTurn> history, CancelToken token) {
        return CoachApi::followUp(ServerClient::shared(), std::move(question), std::move(tip), std::move(utterance),
                                  std::move(history), std::move(token));
    };
    // Looked up when a tip is opened, so without an installed GetStarted the step is simply not
    // marked.
    links.tipOpened = [] {
        if (const auto steps = Shared<GetStarted>::find())
            steps->mark(GetStarted::Step::openTip);
    };
    // A null id names no entry whose card could be shown, so the main window just comes up.
    links.openSuggestions = [](const QUuid& entry) {
        if (entry.isNull())
            MainWindowController::shared().show();
        else
            MainWindowModel::shared().showSuggestionsCard(entry);
    };
    links.recheck = [](QString coachId, std::optional<QString> recordId, CancelToken token) {
        return CoachApi::coachRecheck(ServerClient::shared(), std::move(coachId), std::move(recordId),
                                      std::move(token));
    };
    links.fileNotes = [](const std::optional<TryNext>& tryNext, const QStringList& saidInEnglish,
                         const QUuid& entryId) {
        HistoryStore::shared().attachTranslationNotes(tryNext, saidInEnglish, entryId);
    };
    presentation()->attach(std::move(links));
    return window;
}

void LiveCoaching::detach()
{
    // find() rather than presentation(), so that detaching with no presentation installed does
    // nothing.
    if (const std::shared_ptr<TipPresentation> shown = Shared<TipPresentation>::find())
        shown->detach();
}

} // namespace vq
