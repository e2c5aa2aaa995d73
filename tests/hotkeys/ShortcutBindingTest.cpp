/*
 * Checks how ShortcutBinding edits the shortcut list of one gesture. A binding works on the shared
 * ShortcutSettings: assign() stores a shortcut or returns the sentence naming the conflict, and
 * remove() drops a slot. An empty result from assign() does not prove that something was stored,
 * so the tests read the lists back from the settings.
 */
#include "hotkeys/ShortcutBinding.h"
#include "core/Defaults.h"
#include "fakes/FakeKeyLayout.h"
#include "hotkeys/ShortcutSettings.h"
#include "support/ShortcutTexts.h"
#include "support/TestTexts.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

class ShortcutBindingTest : public ::testing::Test {
protected:
    // Builds a new binding on each call, so whatever one call leaves for the next has to be in
    // shortcutSettings.
    ShortcutBinding binding(ShortcutBinding::Case c) { return ShortcutBinding(c, shortcutSettings, layout); }
    QString other(const Shortcut& s, const char* title) { return test::otherGestureLine(s, layout, title); }

    test::TestTexts texts{test::shortcutTexts()};
    // defaults, preferences and shortcutSettings are each built from the one before, so their
    // order must stay.
    Defaults defaults;
    PreferenceStore preferences{defaults};
    ShortcutSettings shortcutSettings{preferences};
    test::FakeKeyLayout layout{test::FakeKeyLayout::us()};
    const Shortcut rightCtrl = ShortcutSettings::defaultDictation();
    const Shortcut f5 = Shortcut::key(96), f6 = Shortcut::key(97), f7 = Shortcut::key(98), f8 = Shortcut::key(100),
                   f9 = Shortcut::key(101);
};

TEST_F(ShortcutBindingTest, ConflictsNameTheFirstOtherGestureOrThisOne)
{
    shortcutSettings.setDictation({rightCtrl});
    EXPECT_EQ(binding(ShortcutBinding::handsFree).assign(rightCtrl), other(rightCtrl, "Dictate"));
    EXPECT_TRUE(shortcutSettings.handsFree().isEmpty()) << "nothing is stored on a conflict";

    // Lists from elsewhere hold one shortcut twice: the first gesture in declaration order is named.
    shortcutSettings.setPasteAgain({f5});
    shortcutSettings.setHandsFree({f5});
    // Paste again was written first, yet hands-free is named: the order of the writes does not
    // count.
    EXPECT_EQ(binding(ShortcutBinding::proofread).assign(f5), other(f5, "Hands-free"));

    shortcutSettings.setPasteAgain({f6, f7});
    // Slot 1 already holds f7. Without skipping that slot, confirming an unchanged shortcut would
    // be a conflict with itself.
    EXPECT_EQ(binding(ShortcutBinding::pasteAgain).assign(f7, 1), std::nullopt) << "its own slot is skipped";
    EXPECT_EQ(shortcutSettings.pasteAgain(), (QList<Shortcut>{f6, f7}));
    // f6 sits in slot 0 of the same list, so skipping slot 1 does not hide it, and the sentence
    // names this gesture.
    EXPECT_EQ(binding(ShortcutBinding::pasteAgain).assign(f6, 1),
              QStringLiteral("same %1 in Paste last").arg(f6.displayString(layout)));
    EXPECT_EQ(binding(ShortcutBinding::pasteAgain).assign(std::nullopt), std::nullopt) << "a cancelled recorder";
}

TEST_F(ShortcutBindingTest, SlotLimitsAndTheLastDictationShortcut)
{
    ShortcutBinding paste = binding(ShortcutBinding::pasteAgain);
    // Without a slot, assign() appends, and four shortcuts fill the list.
    for (const Shortcut& s : {f5, f6, f7, f8})
        EXPECT_EQ(paste.assign(s), std::nullopt);
    EXPECT_EQ(paste.assign(f9), std::nullopt);
    // Slot 7 is past the end, and that is no way round the limit either.
    EXPECT_EQ(paste.assign(f9, 7), std::nullopt);
    EXPECT_EQ(shortcutSettings.pasteAgain(), (QList<Shortcut>{f5, f6, f7, f8})) << "a fifth is refused silently";
    // A full list can still be changed in place: f9 replaces f7 in slot 2 and f8 keeps its
    // position.
    EXPECT_EQ(paste.assign(f9, 2), std::nullopt);
    EXPECT_EQ(shortcutSettings.pasteAgain(), (QList<Shortcut>{f5, f6, f9, f8}));
    // A second store on the same defaults sees only what was really written there, not what the
    // first store holds.
    PreferenceStore reread{defaults};
    EXPECT_EQ(ShortcutSettings(reread).pasteAgain(), shortcutSettings.pasteAgain()) << "written through";

    shortcutSettings.setDictation({rightCtrl});
    binding(ShortcutBinding::dictation).remove(0);
    EXPECT_EQ(shortcutSettings.dictation(), QList<Shortcut>{rightCtrl}) << "dictation keeps a trigger";
    shortcutSettings.setProofread({f5});
    shortcutSettings.setPasteAgain({});
    // Slot 3 does not exist in a list of one. After the next call the list is empty, which
    // dictation would not allow.
    binding(ShortcutBinding::proofread).remove(3);
    binding(ShortcutBinding::proofread).remove(0);
    EXPECT_TRUE(shortcutSettings.proofread().isEmpty());
}

TEST_F(ShortcutBindingTest, FieldNames)
{
    // The name is the gesture, a dot and the slot, or "new" for a shortcut still to be added.
    EXPECT_EQ(binding(ShortcutBinding::toggleTranslate).field(3), QStringLiteral("toggleTranslate.3"));
    EXPECT_EQ(binding(ShortcutBinding::nativize).addField(), QStringLiteral("nativize.new"));
    // The irregular row: the gesture prompt lives in promptTransform.
    EXPECT_EQ(binding(ShortcutBinding::prompt).assign(f5), std::nullopt);
    EXPECT_EQ(shortcutSettings.promptTransform(), QList<Shortcut>{f5});
}

} // namespace
