/*
 * Decides what the status menu contains, as plain Entry values built from a Facts snapshot,
 * without touching a widget. entries first asks currentProblem what blocks dictation; the answer
 * picks either a message with its fixing item or the hold-to-dictate hint. The item builders then
 * read the same facts to set titles, ticks and enabled states, and showKey turns stored shortcuts
 * into key sequences for display. An entry carries its command as data, so running it is left to
 * whoever shows the menu. Nothing is kept between calls.
 */
#include "app/StatusMenuPlan.h"

#include "core/Localized.h"
#include "hotkeys/Shortcut.h"
#include "hotkeys/ShortcutSettings.h"
#include "platform/EventSource.h"
#include "style/DictationLanguage.h"

namespace vq {

// list indexes facts.shortcuts with a ShortcutList value, so the plan's count must match the
// settings' count when a list is added or removed.
static_assert(StatusMenuPlan::kShortcutLists == ShortcutSettings::kShortcutLists);

namespace {

using Entry = StatusMenuPlan::Entry;
using Command = StatusMenuPlan::Command;
using CommandKind = StatusMenuPlan::Command::Kind;

const QString kProduct = QStringLiteral("Voxquill");

// Relies on a default-constructed Entry having the separator kind.
Entry separator() { return Entry{}; }

Entry text(const QString& title)
{
    Entry e;
    e.kind = Entry::Kind::text;
    e.title = title;
    e.enabled = false;
    return e;
}

// Sets neither enabled, checked nor toolTip; these keep their Entry defaults unless the caller
// changes the returned entry.
Entry action(const QString& title, const QString& symbol, CommandKind kind, QKeySequence keys = {})
{
    Entry e;
    e.kind = Entry::Kind::action;
    e.title = title;
    e.symbol = symbol;
    e.keys = std::move(keys);
    e.command.kind = kind;
    return e;
}

Entry submenu(const QString& title, const QString& symbol, QList<Entry> children)
{
    Entry e;
    e.kind = Entry::Kind::submenu;
    e.title = title;
    e.symbol = symbol;
    e.children = std::move(children);
    return e;
}

// A uid of nullopt stands for following the system default, and is passed on to the microphone
// selection as it is.
Entry chooseMicrophone(const QString& title, bool ticked, std::optional<QString> uid)
{
    Entry e = action(title, {}, CommandKind::chooseMicrophone);
    e.checked = ticked;
    e.command.microphone = std::move(uid);
    return e;
}

// Returns a reference into facts, which must outlive its use.
const QList<Shortcut>& list(const StatusMenuPlan::Facts& facts, ShortcutSettings::ShortcutList which)
{
    return facts.shortcuts[size_t(which)];
}

} // namespace

// Reports one problem at a time, the first that applies in this order. Someone who is signed out
// and also has a blocked microphone gets signedOut; the microphone shows up only after sign-in,
// consent and accessibility are settled. An owed update comes before them all.
std::optional<StatusMenuPlan::Problem> StatusMenuPlan::currentProblem(const Facts& facts)
{
    if (facts.updateOwed)
        return Problem::updatePaused;
    if (!facts.signedIn)
        return Problem::signedOut;
    if (!facts.aiConsented)
        return Problem::consent;
    if (!facts.accessibilityGranted)
        return Problem::accessibility;
    if (facts.microphoneBlocked)
        return Problem::microphone;
    return std::nullopt;
}

QString StatusMenuPlan::title(Problem problem)
{
    switch (problem) {
    case Problem::updatePaused: return localized("pill.msg.updatePaused");
    case Problem::signedOut: return localized("menu.status.signedOut");
    case Problem::consent: return localized("menu.status.consent");
    case Problem::accessibility: return localized("menu.status.accessibility");
    case Problem::microphone: return localized("menu.status.microphone");
    }
    return {};
}

// Pairs each problem with the command that addresses it. The paused update reuses updateNow, the
// command of the regular update item, so both take the same path when chosen.
Entry StatusMenuPlan::fixItem(Problem problem)
{
    switch (problem) {
    case Problem::updatePaused:
        return action(localized("menu.checkForUpdates"), QStringLiteral("arrow.triangle.2.circlepath"),
                      CommandKind::updateNow);
    case Problem::signedOut:
        return action(localized("menu.fix.signIn"), QStringLiteral("person.crop.circle"), CommandKind::signIn);
    case Problem::consent:
        return action(localized("menu.fix.consent"), QStringLiteral("lock"), CommandKind::askConsent);
    case Problem::accessibility:
        return action(localized("menu.fix.accessibility"), QStringLiteral("hand.raised"),
                      CommandKind::promptAccessibility);
    case Problem::microphone:
        return action(localized("menu.fix.microphone"), QStringLiteral("mic.slash"), CommandKind::openSoundSettings);
    }
    // Reached only by a value outside the enum, since each named problem returns above.
    return separator();
}

QList<Entry> StatusMenuPlan::entries(const Facts& facts, const KeyLayout& layout)
{
    QList<Entry> menu;
    const std::optional<Problem> problem = currentProblem(facts);
    // A problem takes two rows, the message and its fix, in place of the single hint row. The
    // items below are listed in both cases and set their own enabled state.
    if (problem) {
        menu << text(title(*problem)) << fixItem(*problem);
    } else {
        menu << text(
            localized("menu.status.holdToDictate %@",
                      Shortcut::displayString(list(facts, ShortcutSettings::ShortcutList::dictation), layout)));
    }
    menu << separator();
    menu << handsFreeItem(facts, layout) << pasteItem(facts, layout) << translateItem(facts, layout)
         << transformItem(facts, layout);
    if (facts.barHidden)
        menu << action(localized("menu.showFloatingBar"), QStringLiteral("eye"), CommandKind::showFloatingBar);
    menu << separator();
    menu << action(localized("menu.open %@", kProduct), QStringLiteral("mic"), CommandKind::openHome,
                   QKeySequence(Qt::CTRL | Qt::Key_O));
    menu << action(localized("menu.history"), QStringLiteral("clock.arrow.circlepath"), CommandKind::openHistory);
    menu << microphoneItem(facts);
    menu << action(localized("menu.settings"), QStringLiteral("gearshape"), CommandKind::openSettings,
                   QKeySequence(Qt::CTRL | Qt::Key_Comma));
    menu << separator();
    // Without an update policy the item is left out. A ready update changes the title but not the
    // command.
    if (facts.hasUpdatePolicy) {
        menu << action(localized(facts.updateReady ? "menu.restartToUpdate" : "menu.checkForUpdates"),
                       QStringLiteral("arrow.triangle.2.circlepath"), CommandKind::updateNow);
    }
    menu << helpItem(facts);
    menu << action(localized("menu.quit %@", kProduct), QStringLiteral("power"), CommandKind::quit,
                   QKeySequence(Qt::CTRL | Qt::Key_Q));
    return menu;
}

Entry StatusMenuPlan::handsFreeItem(const Facts& facts, const KeyLayout& layout)
{
    const QKeySequence keys = showKey(list(facts, ShortcutSettings::ShortcutList::handsFree), layout);
    // Stopping returns before the signedIn check below, so a recording that is under way can still
    // be stopped after the account signs out.
    if (facts.handsFreeRecording)
        return action(localized("menu.handsFree.stop"), QStringLiteral("stop.circle"), CommandKind::handsFree, keys);
    Entry e = action(localized("menu.handsFree.start"), QStringLiteral("record.circle"), CommandKind::handsFree, keys);
    e.enabled = facts.signedIn;
    return e;
}

Entry StatusMenuPlan::pasteItem(const Facts& facts, const KeyLayout& layout)
{
    Entry e = action(localized("menu.pasteLast"), QStringLiteral("doc.on.clipboard"), CommandKind::pasteLast,
                     showKey(list(facts, ShortcutSettings::ShortcutList::pasteAgain), layout));
    e.enabled = facts.hasLatestTranscript;
    return e;
}

Entry StatusMenuPlan::translateItem(const Facts& facts, const KeyLayout& layout)
{
    const bool hasOther = SpokenLanguages::other(facts.spokenLanguages).has_value();
    Entry e = action(localized("menu.translate"), QStringLiteral("translate"), CommandKind::translate,
                     showKey(list(facts, ShortcutSettings::ShortcutList::toggleTranslate), layout));
    // The tick needs both a second language and the setting. With translateEnabled true but no
    // other spoken language, the item is unticked, disabled and explained by its tooltip, while
    // the stored setting is left alone.
    e.checked = hasOther && facts.translateEnabled;
    e.enabled = hasOther;
    if (!hasOther)
        e.toolTip = localized("translate.tooltip.unavailable.body");
    return e;
}

Entry StatusMenuPlan::transformItem(const Facts& facts, const KeyLayout& layout)
{
    struct Row {
        Transform transform;
        const char* title;
        const char* symbol;
        ShortcutSettings::ShortcutList keys;
    };
    // QT_TRID_NOOP only marks the ids so that Qt's translation tools find them; the lookup happens
    // in the loop, when localized receives row.title.
    static const Row rows[] = {
        {Transform::proofread, QT_TRID_NOOP("transform.proofread.title"), "text.magnifyingglass",
         ShortcutSettings::ShortcutList::proofread},
        {Transform::polish, QT_TRID_NOOP("transform.polish.title"), "sparkles", ShortcutSettings::ShortcutList::polish},
        {Transform::prompt, QT_TRID_NOOP("transform.prompt.title"), "text.bubble",
         ShortcutSettings::ShortcutList::promptTransform},
        {Transform::nativize, QT_TRID_NOOP("transform.nativize.title"), "globe",
         ShortcutSettings::ShortcutList::nativize},
    };
    QList<Entry> children;
    for (const Row& row : rows) {
        Entry e = action(localized(row.title), QString::fromLatin1(row.symbol), CommandKind::transform,
                         showKey(list(facts, row.keys), layout));
        // The four rows share one command kind, so this field is what tells them apart when the
        // command runs.
        e.command.transform = row.transform;
        e.enabled = facts.signedIn;
        children << e;
    }
    return submenu(localized("menu.transformSelection"), QStringLiteral("wand.and.stars"), children);
}

Entry StatusMenuPlan::microphoneItem(const Facts& facts)
{
    QList<Entry> children;
    const QString systemDefault = facts.systemDefaultMic
        ? localized("menu.microphone.systemDefaultNamed %@", facts.systemDefaultMic->name)
        : localized("menu.microphone.systemDefault");
    // An absent tickedMic ticks this row. If it holds "usb-1", this row is unticked and the device
    // whose uid is "usb-1" gets the tick below; if no row has that uid, nothing is ticked.
    children << chooseMicrophone(systemDefault, !facts.tickedMic, std::nullopt) << separator();
    for (const MicrophoneSelection::MenuRow& row : facts.micRows) {
        // A disconnected microphone gets a different title but keeps its command, so it can still
        // be chosen.
        const QString title = row.isConnected ? row.device.name : localized("mic.notConnected %@", row.device.name);
        children << chooseMicrophone(title, facts.tickedMic && *facts.tickedMic == row.device.uid, row.device.uid);
    }
    if (facts.missingFavourite)
        children << separator() << text(localized("mic.fallback %@", *facts.missingFavourite));
    return submenu(localized("menu.microphone"), QStringLiteral("mic"), children);
}

Entry StatusMenuPlan::helpItem(const Facts& facts)
{
    return submenu(
        localized("menu.help"), QStringLiteral("questionmark.circle"),
        {
            action(localized("menu.help.walkthrough"), QStringLiteral("map"), CommandKind::walkthrough),
            action(localized("menu.help.feedback"), QStringLiteral("paperplane"), CommandKind::feedback),
            separator(),
            action(localized("menu.help.reset"), QStringLiteral("arrow.counterclockwise"), CommandKind::reset),
            separator(),
            text(localized("menu.help.version %@", facts.version)),
        });
}

// Gives a key sequence for display, or an empty one when the shortcut can't be shown as a single
// key. Only the first shortcut of the list counts. For example, control and option with a key
// labelled "p" give the typed key "P" and then Ctrl+Alt+P.
QKeySequence StatusMenuPlan::showKey(const QList<Shortcut>& shortcuts, const KeyLayout& layout)
{
    if (shortcuts.isEmpty())
        return {};
    // Yields null when the first shortcut is of another kind than Key; later ones in the list are
    // not tried.
    const Shortcut::Key* key = shortcuts.first().as<Shortcut::Key>();
    if (!key)
        return {};
    const QString label = KeyLabel::label(key->code, layout);
    QKeyCombination combination;
    // Handled by name because its label is longer than one character and would otherwise end in
    // the empty result below.
    if (label == QLatin1String("Space")) {
        combination = QKeyCombination(Qt::Key_Space);
    } else if (label.size() == 1) {
        const QKeySequence typed = QKeySequence::fromString(label.toUpper(), QKeySequence::PortableText);
        if (typed.isEmpty())
            return {};
        combination = typed[0];
    } else {
        return {};
    }
    // Option maps to Alt and command to Meta. Modifier flags other than these four are ignored.
    Qt::KeyboardModifiers modifiers;
    if (key->modifiers & EventFlag::control)
        modifiers |= Qt::ControlModifier;
    if (key->modifiers & EventFlag::option)
        modifiers |= Qt::AltModifier;
    if (key->modifiers & EventFlag::shift)
        modifiers |= Qt::ShiftModifier;
    if (key->modifiers & EventFlag::command)
        modifiers |= Qt::MetaModifier;
    // Takes just the key from combination, so the modifiers come solely from the shortcut's own
    // flags.
    return QKeySequence(QKeyCombination(modifiers, combination.key()));
}

} // namespace vq
