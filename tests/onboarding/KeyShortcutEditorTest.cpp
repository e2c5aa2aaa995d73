// The key step's shortcut editor without its view, on the manual clock: one conflict line for the
// three rows, the add element of each row, the lone dictation shortcut that cannot go, and the
// capture's time-out shown beside a conflict.
#include "onboarding/KeyShortcutEditor.h"
#include "hotkeys/ShortcutSettings.h"

#include "core/Defaults.h"
#include "fakes/FakeKeyLayout.h"
#include "hotkeys/ShortcutCapture.h"
#include "hotkeys/ShortcutSlotsModel.h"
#include "support/ShortcutTexts.h"
#include "support/TestClock.h"
#include "support/TestTexts.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

enum Row {
    dictationRow,
    handsFreeRow,
    pasteAgainRow
};

class KeyShortcutEditorTest : public test::ClockTest {
protected:
    ShortcutSlotsModel& slots(Row row) { return editor.slotsAt(row); }
    // Records `shortcut` into a slot of `row` (-1: its add field), as a click and a key press do.
    void record(Row row, int slot, const std::optional<Shortcut>& shortcut)
    {
        slots(row).record(slot);
        capture.receive({ShortcutRecorder::Outcome::Kind::finished, shortcut, {}});
    }
    QString other(const Shortcut& s, const char* title) const { return test::otherGestureLine(s, layout, title); }
    bool removable(Row row, int slot)
    {
        return slots(row).data(slots(row).index(slot), ShortcutSlotsModel::removableRole).toBool();
    }

    test::TestTexts texts{[] {
        QHash<QString, QString> texts = test::shortcutTexts();
        texts.insert(QStringLiteral("shortcuts.capture.timedOut"), QStringLiteral("timed out"));
        return texts;
    }()};
    Defaults defaults;
    PreferenceStore preferences{defaults};
    ShortcutSettings shortcutSettings{preferences};
    // The lists as a fresh read of the store finds them.
    ShortcutSettings reread() { return ShortcutSettings(preferences); }
    test::FakeKeyLayout layout{test::FakeKeyLayout::us()};
    ShortcutCapture capture{*clock};
    KeyShortcutEditor editor{shortcutSettings, layout, capture};
    const Shortcut rightCtrl = ShortcutSettings::defaultDictation();
    const Shortcut f5 = Shortcut::key(96), f6 = Shortcut::key(97), f7 = Shortcut::key(98), f8 = Shortcut::key(100);
};

} // namespace

TEST_F(KeyShortcutEditorTest, RowsAreDictationHandsFreeAndPasteAgainWithTheirTitles)
{
    ASSERT_EQ(editor.rowCount(), 3);
    QStringList titles;
    for (int row = 0; row < 3; ++row)
        titles << editor.data(editor.index(row), KeyShortcutEditor::titleRole).toString();
    EXPECT_EQ(titles, (QStringList{"Dictate", "Hands-free", "Paste last"}));
    EXPECT_EQ(slots(handsFreeRow).addField(), QStringLiteral("handsFree.new"));
}

TEST_F(KeyShortcutEditorTest, OneConflictLineForAllRowsClearedByTheNextTakenOrCancelledRecording)
{
    shortcutSettings.setDictation({rightCtrl});
    shortcutSettings.setHandsFree({f5});

    // Hands-free's key recorded over dictation's only slot: refused, nothing changes.
    record(dictationRow, 0, f5);
    EXPECT_EQ(editor.conflict(), other(f5, "Hands-free"));
    EXPECT_EQ(shortcutSettings.dictation(), QList<Shortcut>{rightCtrl});
    EXPECT_EQ(reread().handsFree(), QList<Shortcut>{f5});

    // A shortcut taken in another row clears the line.
    record(pasteAgainRow, -1, f6);
    EXPECT_EQ(editor.conflict(), QString());
    EXPECT_EQ(reread().pasteAgain(), QList<Shortcut>{f6}) << "written at once";

    // The same key again into its own slot is taken; into the add field it is refused.
    record(pasteAgainRow, 0, f6);
    EXPECT_EQ(editor.conflict(), QString());
    record(pasteAgainRow, -1, f6);
    EXPECT_EQ(editor.conflict(), QStringLiteral("same %1 in Paste last").arg(f6.displayString(layout)));
    EXPECT_EQ(shortcutSettings.pasteAgain(), QList<Shortcut>{f6});

    // A recording that ends with none (Escape, a second click, the time-out) clears it too.
    record(handsFreeRow, 0, std::nullopt);
    EXPECT_EQ(editor.conflict(), QString());

    // A new screen starts without the old line.
    record(dictationRow, -1, f5);
    EXPECT_FALSE(editor.conflict().isEmpty());
    editor.reset();
    EXPECT_EQ(editor.conflict(), QString());
}

TEST_F(KeyShortcutEditorTest, AddElementIsARecorderWhenEmptyOrAddingThePlusBelowFourAndNothingAtFour)
{
    shortcutSettings.setDictation({rightCtrl});
    const auto add = [&](Row row) { return editor.addElement(row); };
    EXPECT_EQ(add(dictationRow), u"plus");
    EXPECT_EQ(add(handsFreeRow), u"recorder") << "an empty gesture shows one empty recorder";
    EXPECT_EQ(add(pasteAgainRow), u"recorder");

    QList<int> changedRows;
    QObject::connect(&editor, &KeyShortcutEditor::dataChanged,
                     [&](const QModelIndex& at, const QModelIndex&, const QList<int>& roles) {
                         if (roles.contains(KeyShortcutEditor::addElementRole))
                             changedRows << at.row();
                     });
    // The plus starts a recording into the add field, which turns it into the recorder.
    slots(dictationRow).record(-1);
    EXPECT_EQ(capture.activeField(), QStringLiteral("dictation.new"));
    EXPECT_EQ(add(dictationRow), u"recorder");
    EXPECT_TRUE(changedRows.contains(dictationRow));
    capture.receive({ShortcutRecorder::Outcome::Kind::finished, f5, {}});
    EXPECT_EQ(add(dictationRow), u"plus");

    record(dictationRow, -1, f6);
    record(dictationRow, -1, f7);
    EXPECT_EQ(shortcutSettings.dictation().size(), 4);
    EXPECT_EQ(add(dictationRow), u"none") << "no plus at four";
    EXPECT_EQ(editor.data(editor.index(dictationRow), KeyShortcutEditor::addElementRole).toString(), u"none");
    slots(dictationRow).remove(2);
    EXPECT_EQ(add(dictationRow), u"plus");
}

TEST_F(KeyShortcutEditorTest, TheLastDictationShortcutHasNoRemoveAndStays)
{
    shortcutSettings.setDictation({rightCtrl, f5});
    shortcutSettings.setHandsFree({f6});
    EXPECT_TRUE(removable(dictationRow, 0));
    EXPECT_TRUE(removable(handsFreeRow, 0)) << "other gestures may be emptied";

    slots(dictationRow).remove(0);
    EXPECT_EQ(shortcutSettings.dictation(), QList<Shortcut>{f5});
    EXPECT_FALSE(removable(dictationRow, 0));
    slots(dictationRow).remove(0);
    slots(dictationRow).remove(5);
    EXPECT_EQ(reread().dictation(), QList<Shortcut>{f5});

    slots(handsFreeRow).remove(0);
    EXPECT_TRUE(shortcutSettings.handsFree().isEmpty());
    EXPECT_EQ(editor.addElement(handsFreeRow), u"recorder");
}

TEST_F(KeyShortcutEditorTest, TheTimeOutEndsTheRecordingAndSaysSoUntilTheNextStarts)
{
    shortcutSettings.setHandsFree({f5});
    record(dictationRow, -1, f5);
    const QString conflict = editor.conflict();
    ASSERT_FALSE(conflict.isEmpty());

    int rejections = 0;
    QObject::connect(&editor, &KeyShortcutEditor::rejectionChanged, [&] { ++rejections; });
    slots(pasteAgainRow).record(-1);
    clock->advance(ShortcutCapture::kWatchdogMs - 1);
    EXPECT_EQ(editor.rejection(), QString());
    clock->advance(1);
    EXPECT_EQ(editor.rejection(), u"timed out");
    EXPECT_EQ(rejections, 1);
    EXPECT_EQ(capture.activeField(), std::nullopt);
    EXPECT_EQ(editor.conflict(), QString()) << "the time-out ended the recording with none";
    EXPECT_TRUE(shortcutSettings.pasteAgain().isEmpty());

    slots(handsFreeRow).record(0);
    EXPECT_EQ(editor.rejection(), QString()) << "starting another recording clears it";
}
