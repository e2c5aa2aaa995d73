/*
 * Keeps one stored preference per gesture and turns its change notification into
 * shortcutsChanged() with the list's name. Reads and writes go through m_lists, indexed by the
 * ShortcutList value. Rules such as the maximum length or conflicts between gestures are not
 * checked here; ShortcutBinding applies them before it calls setShortcuts().
 */
#include "hotkeys/ShortcutSettings.h"

#include "platform/KeyCodes.h"

namespace vq {

namespace {

// A list's row: every list is the account's.
Preference<QList<Shortcut>>::Row row(const char* key, QList<Shortcut> fallback = {})
{
    return {QString::fromLatin1(key), PreferenceScope::account, std::move(fallback)};
}

} // namespace

// The entries must follow the declaration order of ShortcutList: toggleTranslate is 7 and so comes
// last. A swapped pair would read and write another gesture's list. Only dictation has a non-empty
// fallback.
ShortcutSettings::ShortcutSettings(PreferenceStore& store)
    : m_lists{{store, row("shortcuts.dictation", {defaultDictation()}), announcing(ShortcutList::dictation)},
              {store, row("shortcuts.pasteAgain"), announcing(ShortcutList::pasteAgain)},
              {store, row("shortcuts.handsFree"), announcing(ShortcutList::handsFree)},
              {store, row("shortcuts.proofread"), announcing(ShortcutList::proofread)},
              {store, row("shortcuts.polish"), announcing(ShortcutList::polish)},
              {store, row("shortcuts.prompt"), announcing(ShortcutList::promptTransform)},
              {store, row("shortcuts.nativize"), announcing(ShortcutList::nativize)},
              {store, row("shortcuts.toggleTranslate"), announcing(ShortcutList::toggleTranslate)}}
{ }

ShortcutSettings::~ShortcutSettings() = default;

Shortcut ShortcutSettings::defaultDictation() { return Shortcut::modifiers({KeyCode::rightControl}); }

const QList<Shortcut>& ShortcutSettings::shortcuts(ShortcutList which) const { return m_lists[size_t(which)].value(); }

std::function<void(const QList<Shortcut>&)> ShortcutSettings::announcing(ShortcutList which)
{
    return [this, which](const QList<Shortcut>& value) { Q_EMIT shortcutsChanged(which, value); };
}

void ShortcutSettings::setShortcuts(ShortcutList which, const QList<Shortcut>& value)
{
    m_lists[size_t(which)].assign(value);
}

Shortcut ShortcutSettings::primaryDictation() const
{
    const QList<Shortcut>& list = dictation();
    // setShortcuts() accepts an empty dictation list, and first() on an empty QList is undefined,
    // hence the fallback.
    return list.isEmpty() ? defaultDictation() : list.first();
}

} // namespace vq
