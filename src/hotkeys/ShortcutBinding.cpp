/*
 * Turns a gesture into its stored shortcut list, its texts and its recorder field ids, and checks
 * every edit of the list. Nothing is cached: current() reads the settings afresh, so two bindings
 * of one gesture agree. assign() and remove() edit a copy from current() and hand the whole list
 * to set(), so a refused edit leaves the settings untouched.
 */
#include "hotkeys/ShortcutBinding.h"

#include "core/Localized.h"
#include "hotkeys/ShortcutSettings.h"

namespace vq {

// Stem of the ids from field() and addField(). It must differ between gestures, because a capture
// knows its field by this text alone.
QString ShortcutBinding::name() const
{
    switch (m_case) {
    case dictation: return QStringLiteral("dictation");
    case handsFree: return QStringLiteral("handsFree");
    case toggleTranslate: return QStringLiteral("toggleTranslate");
    case pasteAgain: return QStringLiteral("pasteAgain");
    case proofread: return QStringLiteral("proofread");
    case polish: return QStringLiteral("polish");
    case prompt: return QStringLiteral("prompt");
    case nativize: return QStringLiteral("nativize");
    }
    return {};
}

namespace {

// The settings' list of a gesture.
ShortcutSettings::ShortcutList listOf(ShortcutBinding::Case c)
{
    using enum ShortcutBinding::Case;
    // Mapped case by case because the two enums are ordered differently: handsFree is 1 here but 2
    // in ShortcutList, so a plain cast would pick pasteAgain's list.
    switch (c) {
    case dictation: return ShortcutSettings::ShortcutList::dictation;
    case handsFree: return ShortcutSettings::ShortcutList::handsFree;
    case toggleTranslate: return ShortcutSettings::ShortcutList::toggleTranslate;
    case pasteAgain: return ShortcutSettings::ShortcutList::pasteAgain;
    case proofread: return ShortcutSettings::ShortcutList::proofread;
    case polish: return ShortcutSettings::ShortcutList::polish;
    case prompt: return ShortcutSettings::ShortcutList::promptTransform;
    case nativize: return ShortcutSettings::ShortcutList::nativize;
    }
    return ShortcutSettings::ShortcutList::dictation;
}

} // namespace

QList<Shortcut> ShortcutBinding::current() const { return m_settings->shortcuts(listOf(m_case)); }

QString ShortcutBinding::title() const
{
    switch (m_case) {
    case dictation: return localized("shortcuts.gesture.dictation");
    case handsFree: return localized("shortcuts.gesture.handsFree");
    case toggleTranslate: return localized("shortcuts.gesture.toggleTranslate");
    case pasteAgain: return localized("shortcuts.gesture.pasteAgain");
    case proofread: return localized("shortcuts.gesture.proofread");
    case polish: return localized("transform.polish.title");
    case prompt: return localized("transform.prompt.title");
    case nativize: return localized("transform.nativize.title");
    }
    return {};
}

QString ShortcutBinding::field(int index) const { return name() + QLatin1Char('.') + QString::number(index); }

QString ShortcutBinding::addField() const { return name() + QStringLiteral(".new"); }

std::optional<QString> ShortcutBinding::assign(const std::optional<Shortcut>& shortcut, std::optional<int> replacing)
{
    // A cancelled or timed-out capture arrives as none; the list stays as it is and no conflict is
    // shown.
    if (!shortcut)
        return std::nullopt;
    // Other gestures are checked before this one's own list, and the first match in allCases order
    // supplies the title in the sentence.
    for (const Case other : allCases) {
        const ShortcutBinding binding(other, *m_settings, *m_layout);
        if (other != m_case && binding.current().contains(*shortcut))
            return localized(QStringLiteral("shortcuts.conflict.otherGesture %@ %@"),
                             {shortcut->displayString(*m_layout), binding.title()});
    }
    QList<Shortcut> shortcuts = current();
    // The slot being replaced is skipped, so recording the same shortcut into its own slot again
    // is no conflict.
    for (int i = 0; i < shortcuts.size(); ++i)
        if ((!replacing || i != *replacing) && shortcuts[i] == *shortcut)
            return localized(QStringLiteral("shortcuts.conflict.sameGesture %@ %@"),
                             {shortcut->displayString(*m_layout), title()});
    // An index outside the list counts as an append: with two shortcuts, replacing 5 adds a third.
    // A full list takes no append, and the caller gets none, just as after a success.
    if (replacing && *replacing >= 0 && *replacing < shortcuts.size())
        shortcuts[*replacing] = *shortcut;
    else if (shortcuts.size() < kMaxShortcuts)
        shortcuts.append(*shortcut);
    else
        return std::nullopt;
    set(shortcuts);
    return std::nullopt;
}

void ShortcutBinding::remove(int index)
{
    QList<Shortcut> shortcuts = current();
    // Dictation needs two entries before one may go, so its last trigger stays; other gestures may
    // be emptied.
    if (shortcuts.size() < (m_case == dictation ? 2 : 1) || index < 0 || index >= shortcuts.size())
        return;
    shortcuts.removeAt(index);
    set(shortcuts);
}

void ShortcutBinding::set(const QList<Shortcut>& shortcuts)
{
    // Settings writes every assignment through under the gesture's own key.
    m_settings->setShortcuts(listOf(m_case), shortcuts);
}

} // namespace vq
