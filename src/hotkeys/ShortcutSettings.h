#pragma once

#include "core/PreferenceStore.h"
#include "hotkeys/ShortcutStoredForm.h"

#include <QList>
#include <QObject>

namespace vq {

// The shortcuts the person set, one list per gesture, all bound to the account. Each list is read
// from the store when the object is made and written back on every assignment (PreferenceStore);
// shortcutsChanged() names the list that changed. Main thread only.
class ShortcutSettings : public QObject {
    Q_OBJECT

public:
    // The eight shortcut lists, one per gesture.
    enum class ShortcutList {
        dictation,
        pasteAgain,
        handsFree,
        proofread,
        polish,
        promptTransform,
        nativize,
        toggleTranslate
    };
    Q_ENUM(ShortcutList)
    static constexpr int kShortcutLists = 8;

    // The dictate gesture when none is set: hold the right Ctrl key alone. (Right Alt is AltGr on
    // most non-US layouts, and a lone Alt press opens the menu bar of many applications, where
    // the paste would then land.)
    static Shortcut defaultDictation();

    explicit ShortcutSettings(PreferenceStore& store);
    ~ShortcutSettings() override;

    const QList<Shortcut>& shortcuts(ShortcutList which) const;
    void setShortcuts(ShortcutList which, const QList<Shortcut>& value);
    const QList<Shortcut>& dictation() const { return shortcuts(ShortcutList::dictation); }
    void setDictation(const QList<Shortcut>& value) { setShortcuts(ShortcutList::dictation, value); }
    const QList<Shortcut>& pasteAgain() const { return shortcuts(ShortcutList::pasteAgain); }
    void setPasteAgain(const QList<Shortcut>& value) { setShortcuts(ShortcutList::pasteAgain, value); }
    const QList<Shortcut>& handsFree() const { return shortcuts(ShortcutList::handsFree); }
    void setHandsFree(const QList<Shortcut>& value) { setShortcuts(ShortcutList::handsFree, value); }
    const QList<Shortcut>& proofread() const { return shortcuts(ShortcutList::proofread); }
    void setProofread(const QList<Shortcut>& value) { setShortcuts(ShortcutList::proofread, value); }
    const QList<Shortcut>& polish() const { return shortcuts(ShortcutList::polish); }
    void setPolish(const QList<Shortcut>& value) { setShortcuts(ShortcutList::polish, value); }
    const QList<Shortcut>& promptTransform() const { return shortcuts(ShortcutList::promptTransform); }
    void setPromptTransform(const QList<Shortcut>& value) { setShortcuts(ShortcutList::promptTransform, value); }
    const QList<Shortcut>& nativize() const { return shortcuts(ShortcutList::nativize); }
    void setNativize(const QList<Shortcut>& value) { setShortcuts(ShortcutList::nativize, value); }
    const QList<Shortcut>& toggleTranslate() const { return shortcuts(ShortcutList::toggleTranslate); }
    void setToggleTranslate(const QList<Shortcut>& value) { setShortcuts(ShortcutList::toggleTranslate, value); }
    // The one dictate key to show or name: the first dictation shortcut, else the default.
    Shortcut primaryDictation() const;

    // Every preference here, in the order the reset goes.
    auto preferences()
    {
        return std::tie(m_lists[0], m_lists[1], m_lists[2], m_lists[3], m_lists[4], m_lists[5], m_lists[6], m_lists[7]);
    }

Q_SIGNALS:
    void shortcutsChanged(vq::ShortcutSettings::ShortcutList which, const QList<vq::Shortcut>& value);

private:
    using List = Preference<QList<Shortcut>>;
    // The notification of one list's change.
    std::function<void(const QList<Shortcut>&)> announcing(ShortcutList which);

    List m_lists[kShortcutLists];
};

} // namespace vq
