#pragma once

// Reading the element that has the keyboard focus in whichever application is in front: its
// identity, its kind, and, for an ordinary text element, its text, caret and selection, its
// placeholder and the title of its window. The Linux form talks AT-SPI on a thread of its own;
// each call to another application is bounded, so a hung application costs a reading, never the
// interface. A secure field (a password, or an element whose role or state cannot be read) never
// has its text read, and a terminal's text is never read.

#include "core/Task.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vq {

class Accessibility {
public:
    // What one reading asks for beyond the element's identity and kind.
    struct Request {
        bool value = false; // the element's whole text (text elements only)
        bool placeholder = false; // the text it shows while empty
        bool selection = false; // the selection or caret, against the text read
        bool selectedText = false; // the selected text itself (without the whole text)
        bool windowTitle = false; // the title of the element's window
        // Longer texts (in UTF-16 units) are not taken: the value stays absent.
        qsizetype longestValue = 200000;
        // The process of the application in front, when the caller knows it: only its windows
        // are looked at (quicker, and an application hung in the background costs nothing).
        std::optional<qint64> frontPid;
    };

    enum class Kind {
        text, // an ordinary text element: its text may be read
        secure, // a password field, or an element whose role or state could not be read
        other, // not a text element (a button, a list, a terminal): its text is not read
    };

    // A selection in UTF-16 units of the value; a caret is a selection of length 0.
    struct Range {
        qsizetype location = 0;
        qsizetype length = 0;
        bool operator==(const Range&) const = default;
    };

    struct Focus {
        // Stable while the element lives: two readings of one element give the same identity,
        // another element gives another one.
        quint64 identity = 0;
        Kind kind = Kind::other;
        bool ownProcess = false; // one of this application's own windows has the focus
        std::optional<QString> value;
        std::optional<QString> placeholder;
        std::optional<Range> selection; // only together with the value it counts in
        std::optional<QString> selectedText;
        std::optional<QString> windowTitle;
    };

    virtual ~Accessibility() = default;

    // The focused element, or none (nothing focused, no accessibility bus, no answer in time, or
    // `token` cancelled first: the wait then ends at once). Main thread; never blocks it.
    virtual QCoro::Task<std::optional<Focus>> focused(Request request, CancelToken token = {}) = 0;

    // Puts `text` in place of the selection of the focused element, when that element is still
    // the one `identity` names and its text can be edited: the text goes in at the selection's
    // start, then the old selection is deleted. False when nothing was written (a terminal or a
    // password field never is). Whether the application took the change is for the caller to
    // read back. Main thread; never blocks it. A reader that cannot write answers false.
    virtual QCoro::Task<bool> replaceSelection(quint64 identity, QString text, CancelToken token = {});

    // The process-wide reader (makeAccessibility() unless a test installed another).
    static Accessibility& shared();

    // Readies the process for the reader; call before the application object is made. (On Linux
    // Qt's main loop then keeps off GLib's default main context, which the AT-SPI thread needs
    // for itself; without it, readings give none.)
    static void prepareProcess();
};

// The reader of this desktop (platform/linux).
std::shared_ptr<Accessibility> makeAccessibility();

} // namespace vq
