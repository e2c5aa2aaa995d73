/*
 * Puts a SelectionReader on fakes of the field, keyboard, clipboard and paste engine, so a test
 * sets up state, runs a coroutine and looks at what it left behind. A typed chord fires the
 * injector's hook, which fills the clipboard from `copies`; restores and pastes land in `restored`
 * and `pasted`. Waits run on the test clock, which `run` moves forward while it pumps Qt events.
 */
#pragma once

// The desktop around a selection, on fakes: an editor in front with a focused text field, the
// clipboard and primary selection, the copy keystroke and the paste engine.

#include "core/Shared.h"
#include "core/SystemLog.h"
#include "core/Task.h"
#include "fakes/FakeAccessibility.h"
#include "fakes/FakeClipboardReader.h"
#include "fakes/FakeKeyInjector.h"
#include "fakes/FakePasteboard.h"
#include "fakes/FakeSelectionOwner.h"
#include "fakes/FakeWorkspace.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"
#include "support/TestTexts.h"
#include "transforms/SelectionReader.h"

#include <QCoreApplication>

namespace vq::test {

class SelectionFakes : public ClockTest {
protected:
    using Contents = ClipboardReader::Contents;
    using Outcome = PasteRoute::Outcome;

    SelectionFakes()
    {
        workspace.front = editor;
        reader.contents = clipboardBefore;
        // The front application answers the copy keystroke by putting its selection on the clipboard.
        injector.onType = [this](KeyInjector::Chord) {
            // With no `copies` neither the contents nor the change count moves, as when an
            // application ignores the keystroke.
            if (!copies)
                return;
            reader.contents = Contents{{QStringLiteral("UTF8_STRING"), copies->toUtf8()}};
            ++pasteboard.changes;
        };
    }

    static RunningApp app(QString id, qint64 pid)
    {
        RunningApp a;
        a.id = id;
        a.identities = {id};
        a.name = id;
        a.pid = pid;
        a.window = quint32(pid);
        return a;
    }

    // A text field of `value` with `selected` selected (the first occurrence).
    void focusField(const QString& value, const QString& selected, quint64 identity = 7)
    {
        Accessibility::Focus f;
        f.identity = identity;
        f.kind = Accessibility::Kind::text;
        f.value = value;
        // In "say  hello world" the word "hello" gives start 5 and length 5, as two spaces stand
        // before it. A `selected` that does not occur would give a start of -1, so pass one that
        // does.
        const qsizetype at = value.indexOf(selected);
        f.selection = Accessibility::Range{at, selected.size()};
        f.selectedText = selected;
        accessibility.focus = f;
    }

    // Runs a coroutine to its end by pumping events and stepping the clock 10 ms at a time, at
    // most 500 steps by default. A task that outlasts the limit fails the test and yields a
    // default T, so T must be default-constructible.
    template <class T>
    T run(QCoro::Task<T> task, qint64 limitMs = 5000)
    {
        std::optional<T> out;
        auto runner = launch([&out, &task]() -> QCoro::Task<void> { out = co_await std::move(task); });
        for (qint64 t = 0; t < limitMs && !out; t += 10) {
            QCoreApplication::processEvents();
            // The clock stands still once the result is in, so tests can measure how long the task
            // took.
            if (!out)
                clock->advance(10);
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(out) << "the task did not end";
        return out.value_or(T{});
    }

    // Two formats, so that a restore which kept the text alone would show.
    const Contents clipboardBefore{{QStringLiteral("image/png"), QByteArray("PNG...")},
                                   {QStringLiteral("UTF8_STRING"), QByteArray("kept")}};
    RunningApp editor = app(QStringLiteral("org.xfce.mousepad"), 42);
    RunningApp terminal = app(QStringLiteral("gnome-terminal-server"), 43);
    RunningApp other = app(QStringLiteral("firefox"), 44);
    RunningApp xterm = app(QStringLiteral("xterm"), 45); // a terminal without clipboard keys

    std::shared_ptr<RecordingSystemLog> log = std::make_shared<RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
    FakeAccessibility accessibility;
    FakeWorkspace workspace;
    FakeKeyInjector injector;
    FakeClipboardReader reader;
    FakePasteboard pasteboard;
    FakeSelectionOwner owner;
    std::optional<QString> copies; // what the copy keystroke puts on the clipboard; none: nothing
    QList<Contents> restored;
    QStringList pasted;
    Outcome pasteOutcome = Outcome::of(Outcome::Kind::pasted);
    // Declared last because its initialiser uses the members above, which C++ builds in
    // declaration order.
    SelectionReader selection{{accessibility, workspace, injector, reader, pasteboard, owner, *clock,
                               [this](const Contents& c) {
                                   restored.append(c);
                                   reader.contents = c;
                               },
                               [this](QString text, std::optional<RunningApp>, QString) -> QCoro::Task<Outcome> {
                                   pasted.append(text);
                                   co_return pasteOutcome;
                               }}};
};

} // namespace vq::test
