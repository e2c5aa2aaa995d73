/*
 * Turns a StatusMenuPlan into a live QMenu and carries out the items chosen in it. Each
 * aboutToShow runs personActed, then rebuild, which asks entries for the plan and lets fill create
 * the widgets. A triggered action ends in run, which tries the session first, then the microphone
 * selection, then the updater, and leaves the rest to Links::perform. The submenus belong to
 * m_submenus rather than to the menu that shows them, so clearing follows a fixed order.
 */
#include "app/StatusMenu.h"

#include "app/MenuIcon.h"
#include "audio/MicrophoneSelection.h"
#include "dictation/DictationSession.h"
#include "dictation/MicrophoneControl.h"
#include "hotkeys/HotkeyEvent.h"
#include "platform/KeyLayout.h"
#include "update/BackgroundUpdate.h"

#include <QAction>
#include <QMenu>

namespace vq {

namespace {

using Command = StatusMenuPlan::Command;
using Entry = StatusMenuPlan::Entry;

// The event the matching gesture would hand the session, for the session's own commands.
std::optional<HotkeyEvent> sessionEvent(const Command& command)
{
    // Commands with no matching session gesture give nullopt, which tells run to look for another
    // handler.
    switch (command.kind) {
    case Command::Kind::handsFree: return HotkeyEvent::of(HotkeyEvent::Kind::handsFreeToggle);
    case Command::Kind::pasteLast: return HotkeyEvent::pasteRecent(1, 0);
    case Command::Kind::translate: return HotkeyEvent::of(HotkeyEvent::Kind::translateToggle);
    case Command::Kind::transform:
        switch (command.transform) {
        case Transform::proofread: return HotkeyEvent::of(HotkeyEvent::Kind::proofread);
        case Transform::polish: return HotkeyEvent::transform(TransformKind::polish);
        case Transform::prompt: return HotkeyEvent::transform(TransformKind::prompt);
        case Transform::nativize: return HotkeyEvent::transform(TransformKind::nativize);
        }
        break;
    default: break;
    }
    return std::nullopt;
}

// Without a layout, keys are named by their fixed labels only.
class NoLayout final : public KeyLayout {
public:
    std::optional<QString> character(quint16) const override { return std::nullopt; }
};

} // namespace

// The links are used during construction: the closing rebuild calls facts, so whatever that
// callback reads must already exist.
StatusMenu::StatusMenu(DictationSession& session, BackgroundUpdate* update, Links links)
    : m_session(session), m_update(update), m_links(std::move(links)), m_menu(std::make_unique<QMenu>())
{
    m_menu->setToolTipsVisible(true);
    connect(m_menu.get(), &QMenu::aboutToShow, this, [this] {
        // Comes before rebuild so that anything this callback changes is already in the facts the
        // new menu is built from.
        if (m_links.personActed)
            m_links.personActed();
        rebuild();
    });
    rebuild();
}

StatusMenu::~StatusMenu()
{
    // Detaches the submenus' actions while the submenus are still alive; rebuild keeps the same
    // order.
    m_menu->clear();
    m_submenus.clear();
}

QList<Entry> StatusMenu::entries() const
{
    StatusMenuPlan::Facts facts = m_links.facts ? m_links.facts() : StatusMenuPlan::Facts{};
    // m_update is a QPointer, so an updater destroyed earlier reads as no update policy here
    // instead of a dangling pointer.
    facts.hasUpdatePolicy = !m_update.isNull();
    if (m_update) {
        facts.updateOwed = m_update->owedReason().has_value();
        facts.updateReady = m_update->state().staged.kind == UpdateModel::Staged::Kind::ready;
    }
    facts.handsFreeRecording = m_session.phase() == DictationSession::Phase::recordingHandsFree;
    if (const std::shared_ptr<MicrophoneSelection>& microphones = m_session.microphone().microphones()) {
        facts.systemDefaultMic = microphones->systemDefault();
        facts.micRows = microphones->menuRows();
        facts.tickedMic = microphones->tickedUID();
        // With another kind of reason, missingFavourite stays as the facts callback left it.
        if (const MicReason& reason = microphones->resolved().reason; reason.kind == MicReason::Kind::fallback)
            facts.missingFavourite = reason.missing;
    }
    static const NoLayout noLayout;
    return StatusMenuPlan::entries(facts, m_links.layout ? *m_links.layout : noLayout);
}

void StatusMenu::rebuild()
{
    m_menu->clear();
    m_submenus.clear();
    fill(*m_menu, entries());
}

void StatusMenu::fill(QMenu& menu, const QList<Entry>& entries)
{
    for (const Entry& entry : entries) {
        switch (entry.kind) {
        case Entry::Kind::separator: menu.addSeparator(); break;
        case Entry::Kind::text: menu.addAction(entry.title)->setEnabled(false); break;
        case Entry::Kind::submenu: {
            auto submenu = std::make_unique<QMenu>(entry.title);
            submenu->setIcon(MenuIcon::of(entry.symbol));
            submenu->setToolTipsVisible(true);
            fill(*submenu, entry.children);
            // addMenu takes no ownership, so the pointer moves into m_submenus, which keeps the
            // submenu alive until the next rebuild.
            menu.addMenu(submenu.get());
            m_submenus.push_back(std::move(submenu));
            break;
        }
        case Entry::Kind::action: {
            // The keys are shown after a tab, as a menu shows a shortcut, without binding them:
            // the gestures are the event tap's, and a second binding here would fire them twice.
            QString title = entry.title;
            if (!entry.keys.isEmpty())
                title += QLatin1Char('\t') + entry.keys.toString(QKeySequence::NativeText);
            QAction* action = menu.addAction(MenuIcon::of(entry.symbol), title);
            action->setEnabled(entry.enabled);
            action->setToolTip(entry.toolTip.isEmpty() ? entry.title : entry.toolTip);
            // An empty optional makes a plain item, while false still makes a checkable one, shown
            // without its tick.
            if (entry.checked) {
                action->setCheckable(true);
                action->setChecked(*entry.checked);
            }
            // Copied because entry refers into a list that rebuild discards once fill returns,
            // before the item can be triggered.
            const Command command = entry.command;
            connect(action, &QAction::triggered, this, [this, command] { run(command); });
            break;
        }
        }
    }
}

void StatusMenu::run(const Command& command)
{
    if (const std::optional<HotkeyEvent> event = sessionEvent(command)) {
        m_session.handle(*event);
        return;
    }
    if (command.kind == Command::Kind::chooseMicrophone) {
        if (const std::shared_ptr<MicrophoneSelection>& microphones = m_session.microphone().microphones())
            microphones->choose(command.microphone);
        return;
    }
    // Without an updater the command falls through to perform.
    if (command.kind == Command::Kind::updateNow && m_update) {
        m_update->userAskedToUpdate();
        return;
    }
    if (m_links.perform)
        m_links.perform(command);
}

} // namespace vq
