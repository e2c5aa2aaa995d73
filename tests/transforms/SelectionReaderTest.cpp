/*
 * Checks how SelectionReader finds the selected text and writes a replacement back. Reading falls
 * from the focused element to the primary selection and then to a copy keystroke, which borrows
 * the clipboard. Writing back tries the element and, where the text did not change, pastes;
 * `replaceIfUnchanged` first compares the application and the selection with the earlier read,
 * while `replace` takes what is selected now. Tests change the fakes between the read and the
 * write to stand for a person who moved on.
 */
#include "SelectionFakes.h"

using namespace vq;
using namespace vq::test;

namespace {

using Selection = SelectionReader::Selection;
using K = PasteRoute::Outcome::Kind;

class SelectionReaderTest : public SelectionFakes { };

// The steps share one fixture, and each takes away what the step before relied on: first the
// usable element text, then the ownership of the primary selection.
TEST_F(SelectionReaderTest, ReadsByTheFirstRouteThatGivesText)
{
    // The focused element's selection first, with its whole text.
    focusField(QStringLiteral("say  hello world"), QStringLiteral("hello"));
    const auto fromElement = run(selection.read());
    ASSERT_TRUE(fromElement);
    EXPECT_EQ(*fromElement, (Selection{QStringLiteral("hello"), 7, QStringLiteral("say  hello world"), editor}));
    EXPECT_TRUE(log->contains(QStringLiteral("Selection read from Accessibility (5 chars)")));
    EXPECT_TRUE(injector.typed.isEmpty());

    // A blank selected text: the primary selection, when the front application owns it.
    focusField(QStringLiteral("a   b"), QStringLiteral("   "));
    // Seven characters but eight bytes in UTF-8, since é takes two: the log line below counts
    // characters. The spaces around the word stay in the result.
    reader.primary = Contents{{QStringLiteral("UTF8_STRING"), QByteArray(" héllo ")}};
    owner.primaryOwner = editor.pid;
    const auto fromPrimary = run(selection.read());
    ASSERT_TRUE(fromPrimary);
    EXPECT_EQ(*fromPrimary, (Selection{QStringLiteral(" héllo "), std::nullopt, std::nullopt, editor}));
    EXPECT_TRUE(log->contains(QStringLiteral("Selection read from the primary selection (7 chars)")));
    EXPECT_TRUE(injector.typed.isEmpty());

    // Another application's primary selection is stale: the copy keystroke.
    owner.primaryOwner = other.pid;
    copies = QStringLiteral("copied words");
    const auto fromCopy = run(selection.read());
    ASSERT_TRUE(fromCopy);
    EXPECT_EQ(fromCopy->text, QStringLiteral("copied words"));
    EXPECT_FALSE(fromCopy->element);
    EXPECT_EQ(injector.typed, (QList<KeyInjector::Chord>{{U'c', KeyInjector::control}}));
    EXPECT_TRUE(log->contains(QStringLiteral("Selection read from the clipboard (12 chars)")));
    EXPECT_EQ(restored, QList<Contents>{clipboardBefore});
    EXPECT_EQ(reader.contents, clipboardBefore);
}

TEST_F(SelectionReaderTest, TheCopyRestoresTheClipboardOnEveryPath)
{
    struct Case {
        const char* name;
        std::optional<QString> copies;
        // The application in front; none: the editor.
        std::optional<RunningApp> terminal;
        std::optional<KeyInjector::Error> error; // none: the copy keystroke is typed
        bool found;
    };
    using Chords = QList<KeyInjector::Chord>;
    const Case cases[] = {
        {"copied", QStringLiteral("some text"), std::nullopt, std::nullopt, true},
        {"nothing copied", std::nullopt, std::nullopt, std::nullopt, false},
        {"blank copy", QStringLiteral(" \n\t "), std::nullopt, std::nullopt, false},
        {"no keystroke", QStringLiteral("some text"), std::nullopt, KeyInjector::Error::noDisplay, false},
        {"terminal", QStringLiteral("ls -la"), terminal, std::nullopt, true},
        {"terminal without clipboard keys", QStringLiteral("ls -la"), xterm, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No focused element, so the reads have to go on to the copy.
        accessibility.focus.reset();
        reader.contents = clipboardBefore;
        restored.clear();
        injector.typed.clear();
        copies = c.copies;
        injector.error = c.error;
        workspace.front = c.terminal.value_or(editor);
        const qint64 began = clock->monotonicMs();
        const auto read = run(selection.read());
        EXPECT_EQ(read.has_value(), c.found);
        // One restore of the full snapshot even where the copy failed, was blank or could not be
        // typed; xterm had nothing typed and so nothing to put back.
        EXPECT_EQ(restored, c.terminal == xterm ? QList<Contents>{} : QList<Contents>{clipboardBefore});
        EXPECT_EQ(reader.contents, clipboardBefore);
        // Only "nothing copied" meets this condition: without a clipboard change the reader waits
        // out its full time before it gives up.
        if (!c.copies && !c.error) {
            EXPECT_GE(clock->monotonicMs() - began, SelectionReader::kCopyWaitMs);
        }
        // In a terminal Ctrl+C would interrupt the job; where Ctrl+Shift+C would too, nothing is
        // typed and nothing waited for.
        if (c.terminal == terminal) {
            EXPECT_EQ(injector.typed, (Chords{{U'c', quint8(KeyInjector::control | KeyInjector::shift)}}));
        } else if (c.terminal == xterm) {
            EXPECT_EQ(injector.typed, Chords{});
            EXPECT_LT(clock->monotonicMs() - began, SelectionReader::kCopyWaitMs);
        }
    }
    EXPECT_TRUE(log->contains(QStringLiteral("No selection: Accessibility had none and the copy produced nothing")));

    // Without a snapshot the clipboard keeps what the copy put there.
    workspace.front = editor;
    // With no contents there is nothing to snapshot; the read must still succeed, and the restore
    // hook must not be called with an empty value.
    reader.contents.reset();
    restored.clear();
    injector.error.reset();
    copies = QStringLiteral("kept copy");
    EXPECT_TRUE(run(selection.read()));
    EXPECT_TRUE(restored.isEmpty());
}

TEST_F(SelectionReaderTest, WriteBackThroughTheElementCountsOnlyAChangedValue)
{
    focusField(QStringLiteral("say  hello world"), QStringLiteral("hello"));
    const Selection read = *run(selection.read());
    EXPECT_TRUE(run(selection.replaceIfUnchanged(read, QStringLiteral("HELLO"))));
    EXPECT_EQ(accessibility.focus->value, QStringLiteral("say  HELLO world"));
    EXPECT_TRUE(pasted.isEmpty());
    EXPECT_TRUE(log->contains(QStringLiteral("Replaced the selection through Accessibility")));

    // The application reports the write but its text stays: pasted over the selection instead.
    focusField(QStringLiteral("say  hello world"), QStringLiteral("hello"));
    // From here on the element's value stays as it is after a write, so success can't be taken
    // from the write call and each replacement below goes on to the paste.
    accessibility.ignoresWrites = true;
    EXPECT_TRUE(run(selection.replaceIfUnchanged(read, QStringLiteral("HELLO"))));
    EXPECT_EQ(pasted, QStringList{QStringLiteral("HELLO")});
    EXPECT_TRUE(log->contains(QStringLiteral("Replaced the selection by pasting over it")));

    // A paste whose text stayed on the clipboard (or that missed) is not a write.
    for (K kind : {K::pastedKeptOnClipboard, K::missed, K::copiedOnly}) {
        pasteOutcome = PasteRoute::Outcome::of(kind);
        // Both entry points have to pass the failure on, so the caller can keep the rewrite
        // elsewhere.
        EXPECT_FALSE(run(selection.replaceIfUnchanged(read, QStringLiteral("HELLO"))));
        EXPECT_FALSE(run(selection.replace(read, QStringLiteral("HELLO"))));
    }
    EXPECT_TRUE(log->contains(QStringLiteral("Replace by pasting did not land: pastedKeptOnClipboard")));
}

TEST_F(SelectionReaderTest, WriteBackRefusesAChangedAppOrSelection)
{
    focusField(QStringLiteral("say  hello world"), QStringLiteral("hello"));
    const Selection read = *run(selection.read());

    // The field still has "hello" selected, so the application alone causes this refusal.
    workspace.front = other;
    EXPECT_FALSE(run(selection.replaceIfUnchanged(read, QStringLiteral("HELLO"))));
    EXPECT_TRUE(log->contains(QStringLiteral("Transform write-back skipped: the app in front changed")));

    workspace.front = editor;
    focusField(QStringLiteral("say  hello world"), QStringLiteral("world"));
    EXPECT_FALSE(run(selection.replaceIfUnchanged(read, QStringLiteral("HELLO"))));
    EXPECT_TRUE(log->contains(QStringLiteral("Transform write-back skipped: the selection changed")));
    EXPECT_EQ(accessibility.focus->value, QStringLiteral("say  hello world"));

    // The same words with other white space around them are the same selection.
    focusField(QStringLiteral("say  hello world"), QStringLiteral(" hello "));
    // " hello " against the "hello" that was read: the comparison leaves the outer white space
    // out.
    EXPECT_TRUE(run(selection.replaceIfUnchanged(read, QStringLiteral("HELLO"))));

    // `replace` writes whatever is selected now.
    focusField(QStringLiteral("say  hello world"), QStringLiteral("world"));
    // The same stale read of "hello" that was refused for "world" above is accepted here, and the
    // write covers characters 11 to 15.
    EXPECT_TRUE(run(selection.replace(read, QStringLiteral("WORLD"))));
    EXPECT_EQ(accessibility.focus->value, QStringLiteral("say  hello WORLD"));
}

TEST_F(SelectionReaderTest, AClipboardSelectionIsCheckedAgainByACopyBeforeThePaste)
{
    copies = QStringLiteral("hello");
    const Selection read = *run(selection.read());
    ASSERT_FALSE(read.element);
    injector.typed.clear();
    EXPECT_TRUE(run(selection.replaceIfUnchanged(read, QStringLiteral("HELLO"))));
    EXPECT_EQ(injector.typed.size(), 1); // the second copy
    EXPECT_EQ(pasted, QStringList{QStringLiteral("HELLO")});

    copies = QStringLiteral("something else");
    // The check copy brings other words than "hello", so the paste is refused and the count stays
    // at one.
    EXPECT_FALSE(run(selection.replaceIfUnchanged(read, QStringLiteral("HELLO"))));
    EXPECT_EQ(pasted.size(), 1);
}

TEST_F(SelectionReaderTest, ALineBreakIsNeverPastedIntoATerminal)
{
    workspace.front = terminal;
    copies = QStringLiteral("echo hi");
    const Selection read = *run(selection.read());
    // A line break in a terminal can run the command before the person has seen it. U+2028, the
    // Unicode line separator, counts as one just as \n does, and `replace` refuses it like
    // `replaceIfUnchanged`.
    EXPECT_FALSE(run(selection.replaceIfUnchanged(read, QStringLiteral("echo hi\n"))));
    EXPECT_FALSE(run(selection.replace(read, QStringLiteral("rm -rf ~\u2028"))));
    EXPECT_TRUE(pasted.isEmpty());
    // The same selection without a line break goes through, so the refusals above came from the
    // text.
    EXPECT_TRUE(run(selection.replaceIfUnchanged(read, QStringLiteral("echo HI"))));
    EXPECT_EQ(pasted, QStringList{QStringLiteral("echo HI")});
}

} // namespace
